# Pictures: GIF loading into picture objects, PNG snapshots.
zelto_test(platform_picture_tests SOURCES picture_tests.cpp LIBS platform_core)

# The GIF loader's fuzz target lives with the other fuzz targets; it is built
# only on request (ZELTO_FUZZ) and only with clang.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/fuzz ${CMAKE_BINARY_DIR}/tests/fuzz)
