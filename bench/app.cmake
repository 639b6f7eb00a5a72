# The main window on the headless host.
zelto_bench(app SOURCES bench_app.cpp LIBS app_parts ext::sqlite3)
target_compile_definitions(bench_app PRIVATE ZELTO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
