# The text engine: FreeType glyphs, fontconfig for finding the stand-in
# faces, and the built-in symbol glyphs.
find_package(Freetype REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

target_sources(platform_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FontSubstitution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MarlettGlyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
)
target_link_libraries(platform_core PUBLIC Freetype::Freetype PkgConfig::FONTCONFIG)
