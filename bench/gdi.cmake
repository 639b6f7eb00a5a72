zelto_bench(gdi SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_gdi.cpp LIBS platform_core)
