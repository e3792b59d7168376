# libFuzzer targets: every name_fuzz.cpp becomes fuzz_name (clang only).
# The program code is instrumented for coverage too, or the fuzzer would see
# only the target's own few edges.
target_compile_options(tabulon_core PRIVATE -fsanitize=fuzzer-no-link)
file(GLOB_RECURSE fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*_fuzz.cpp)
list(FILTER fuzzers EXCLUDE REGEX "/build")
foreach(f IN LISTS fuzzers)
  get_filename_component(n ${f} NAME_WE)
  add_executable(fuzz_${n} ${f})
  target_compile_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${n} PRIVATE tabulon_core)
endforeach()
