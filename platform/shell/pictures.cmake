# Pictures: GIF loading (giflib) into picture objects and PNG snapshots
# (libpng). Included by platform/CMakeLists.txt.
target_sources(platform_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/StdPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GifDecoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngWriter.cpp
)
target_link_libraries(platform_core PUBLIC ext::gif ext::png)
