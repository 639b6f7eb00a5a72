# Benchmarks of the data store: whole database operations as the program runs
# them, against databases made from data/*.sql in a temporary folder.
zelto_bench(store SOURCES bench_store.cpp LIBS store ext::sqlite3)
target_compile_definitions(bench_store PRIVATE ZELTO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
