zelto_test(platform_text_tests SOURCES gdi_text_tests.cpp LIBS platform_core)
