# libFuzzer targets: every name_fuzz.cpp becomes fuzz_name (clang only).
# The library is instrumented as well, so that the fuzzer sees coverage
# inside it and AddressSanitizer checks its memory accesses.
foreach(layer IN LISTS TABULON_LAYERS)
  target_compile_options(${layer} PUBLIC -fsanitize=fuzzer-no-link,address)
  target_link_options(${layer} PUBLIC -fsanitize=address)
endforeach()
file(GLOB_RECURSE fuzzers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/*_fuzz.cpp)
list(FILTER fuzzers EXCLUDE REGEX "/build")
foreach(f IN LISTS fuzzers)
  get_filename_component(n ${f} NAME_WE)
  add_executable(fuzz_${n} ${f})
  target_compile_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${n} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(fuzz_${n} PRIVATE tabulon_core)
endforeach()
