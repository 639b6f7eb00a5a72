# Benchmarks of the window plumbing: one message through the subclass
# dispatcher, and one timer expiry with a full-ish timer table.
zelto_bench(winsys SOURCES bench_winsys.cpp LIBS winsys)
