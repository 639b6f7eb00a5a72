zelto_bench(text SOURCES bench_text.cpp LIBS platform_core)
