# The C libraries under ZeltoTask, as imported targets for every folder:
#   ext::sqlite3   the data store
#   ext::freetype  text
#   ext::gif       pictures
#   ext::png       snapshots (and FreeType's coloured glyphs)
#   ext::zlib      under both of the last two
#   ext::pugixml   the skin definition (XML with XPath)
# They are linked from their static archives. Loading them as seven shared
# libraries (with brotli under FreeType) cost the program about 2 ms at
# start-up, a tenth of its time to the window, and 280 kB of resident memory.
# Where an archive (the library's own or one it needs) is missing, the
# shared library is linked instead, and configuring says so in one line.
# SDL2 stays shared: it picks the display's own libraries at run time.
# Threads::Threads comes from the top-level list.

# zelto_static_library(TARGET HEADER header [HEADER_IN folder]
#                      ARCHIVES name... [DEPENDS item...])
# Makes TARGET from lib<name>.a for each name, in link order, with the folder
# that holds HEADER; DEPENDS are linked after the archives. Without one of
# the archives TARGET is the shared library of the first name, which brings
# what it needs by itself.
function(zelto_static_library target)
  cmake_parse_arguments(ARG "" "HEADER;HEADER_IN" "ARCHIVES;DEPENDS" ${ARGN})
  string(MAKE_C_IDENTIFIER "${target}" id)
  find_path(${id}_INCLUDE_DIR ${ARG_HEADER} PATH_SUFFIXES ${ARG_HEADER_IN} REQUIRED)
  set(archives)
  set(missing)
  foreach(name IN LISTS ARG_ARCHIVES)
    find_library(ZELTO_ARCHIVE_${name} lib${name}.a)
    if(ZELTO_ARCHIVE_${name})
      list(APPEND archives ${ZELTO_ARCHIVE_${name}})
    else()
      list(APPEND missing lib${name}.a)
    endif()
  endforeach()
  if(missing)
    list(GET ARG_ARCHIVES 0 first_name)
    find_library(ZELTO_SHARED_${first_name} ${first_name} REQUIRED)
    message(STATUS "ZeltoTask: ${missing} not found; ${target} is linked from ${ZELTO_SHARED_${first_name}}")
    add_library(${target} SHARED IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
      IMPORTED_LOCATION ${ZELTO_SHARED_${first_name}}
      INTERFACE_INCLUDE_DIRECTORIES ${${id}_INCLUDE_DIR})
    return()
  endif()
  list(POP_FRONT archives first)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${first}
    INTERFACE_INCLUDE_DIRECTORIES ${${id}_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${archives};${ARG_DEPENDS}")
endfunction()

zelto_static_library(ext::zlib HEADER zlib.h ARCHIVES z)
zelto_static_library(ext::png HEADER png.h ARCHIVES png16 DEPENDS ext::zlib m)
zelto_static_library(ext::freetype HEADER ft2build.h HEADER_IN freetype2
  ARCHIVES freetype brotlidec brotlicommon DEPENDS ext::png ext::zlib m)
zelto_static_library(ext::gif HEADER gif_lib.h ARCHIVES gif)
zelto_static_library(ext::sqlite3 HEADER sqlite3.h ARCHIVES sqlite3
  DEPENDS Threads::Threads ${CMAKE_DL_LIBS} m)
zelto_static_library(ext::pugixml HEADER pugixml.hpp ARCHIVES pugixml)
