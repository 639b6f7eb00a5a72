# Task persistence against a temporary application folder made from data/*.sql.
zelto_test(persistence_tests
  SOURCES modTaskPersistenceTests.cpp ${CMAKE_SOURCE_DIR}/tests/store/StoreFixture.cpp
  LIBS planner ext::sqlite3)
target_compile_definitions(persistence_tests PRIVATE ZELTO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
