# Benchmarks of the data store: whole database operations as the program runs
# them, against databases made from data/*.sql in a temporary folder.
find_package(SQLite3 REQUIRED)
zelto_bench(store SOURCES bench_store.cpp LIBS store SQLite::SQLite3)
target_compile_definitions(bench_store PRIVATE ZELTO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
