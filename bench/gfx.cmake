# Benchmarks of graphics support: the HLS colour round trip.
zelto_bench(gfx SOURCES bench_gfx.cpp LIBS gfx)
