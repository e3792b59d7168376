# Benchmarks: every bench/*_bench.cpp becomes bench_name (Google Benchmark).
find_package(benchmark REQUIRED)
# The independent writer of the text-block format, for the benchmarks that
# make controller files.
add_library(tabulon_bench_support STATIC ${CMAKE_SOURCE_DIR}/tests/support/text_block_writer.cpp)
target_link_libraries(tabulon_bench_support PUBLIC tabulon_core)
file(GLOB benches CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
foreach(b IN LISTS benches)
  get_filename_component(n ${b} NAME_WE)
  add_executable(bench_${n} ${b})
  target_link_libraries(bench_${n} PRIVATE tabulon_bench_support benchmark::benchmark_main)
endforeach()
# The sites of the benchmarks written to stay, for the scripts.
add_executable(bench_make_site ${CMAKE_SOURCE_DIR}/bench/make_site.cpp)
target_link_libraries(bench_make_site PRIVATE tabulon_bench_support)
# The floor of the small runs: a program that only prints a line.
add_executable(bench_print_line ${CMAKE_SOURCE_DIR}/bench/print_line.cpp)
target_compile_definitions(bench_small_runs_bench
                           PRIVATE TABULON_PRINT_LINE="$<TARGET_FILE:bench_print_line>")
add_dependencies(bench_small_runs_bench bench_print_line)
# And what the history run's output alone costs on top of that floor.
add_executable(bench_output_floor ${CMAKE_SOURCE_DIR}/bench/output_floor.cpp)
target_link_libraries(bench_output_floor PRIVATE tabulon_platform)
# Started as the line printer is: only the C library is loaded at its start.
target_link_options(bench_output_floor PRIVATE -static-libstdc++ -static-libgcc)
target_compile_definitions(bench_small_runs_bench
                           PRIVATE TABULON_OUTPUT_FLOOR="$<TARGET_FILE:bench_output_floor>")
add_dependencies(bench_small_runs_bench bench_output_floor)
# The export benchmarks run the whole program.
foreach(b IN ITEMS bench_history_export_bench bench_history_no_line_end_bench
                  bench_energy_export_bench bench_small_runs_bench bench_repeated_names_bench
                  bench_export_floor_bench)
  if(TARGET ${b})
    target_compile_definitions(${b} PRIVATE TABULON_BINARY="$<TARGET_FILE:tabulon>")
    add_dependencies(${b} tabulon)
  endif()
endforeach()
