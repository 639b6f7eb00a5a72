# The main window on the headless host.
find_package(SQLite3 REQUIRED)
zelto_bench(app SOURCES bench_app.cpp LIBS app_parts SQLite::SQLite3)
target_compile_definitions(bench_app PRIVATE ZELTO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
