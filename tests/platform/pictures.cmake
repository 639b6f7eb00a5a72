# Pictures: GIF loading into picture objects, PNG snapshots.
zelto_test(platform_picture_tests SOURCES picture_tests.cpp LIBS platform_core)
