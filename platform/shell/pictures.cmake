# Pictures: GIF loading (giflib) into picture objects and PNG snapshots
# (libpng). Included by platform/CMakeLists.txt.
find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIF_LIBRARY gif REQUIRED)
find_package(PNG REQUIRED)

target_sources(platform_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StdPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngWriter.cpp
)
target_include_directories(platform_core PUBLIC ${GIF_INCLUDE_DIR})
target_link_libraries(platform_core PUBLIC ${GIF_LIBRARY} PNG::PNG)
