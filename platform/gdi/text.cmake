# The text engine: FreeType glyphs, fontconfig for finding the stand-in
# faces, and the built-in symbol glyphs.
# fontconfig is not linked: it is loaded at run time, and only when the
# packaged fonts are missing. Its headers still give the types.
pkg_check_modules(FONTCONFIG REQUIRED fontconfig)

target_sources(platform_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FontSubstitution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarlettGlyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
)
target_include_directories(platform_core PRIVATE ${FONTCONFIG_INCLUDE_DIRS})
target_link_libraries(platform_core PUBLIC ext::freetype ${CMAKE_DL_LIBS})
