# The calendar control's tests share the store tests' temporary application folder.
zelto_test(calendar_control_tests
  SOURCES ucCalendarTests.cpp ${CMAKE_SOURCE_DIR}/tests/store/StoreFixture.cpp
  LIBS calendar ext::sqlite3)
target_compile_definitions(calendar_control_tests PRIVATE ZELTO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
