# Benchmarks: every bench/*_bench.cpp becomes bench_name (Google Benchmark).
find_package(benchmark REQUIRED)
file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
foreach(b IN LISTS benches)
  get_filename_component(n ${b} NAME_WE)
  add_executable(bench_${n} ${b})
  target_link_libraries(bench_${n} PRIVATE tabulon_core benchmark::benchmark_main)
endforeach()
