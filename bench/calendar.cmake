# Benchmarks of the month calendar control on the headless host, against a
# calendar database made from data/calendar.sql in a temporary folder.
zelto_bench(calendar SOURCES bench_calendar.cpp LIBS calendar ext::sqlite3)
target_compile_definitions(bench_calendar PRIVATE ZELTO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
