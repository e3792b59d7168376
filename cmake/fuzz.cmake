# libFuzzer targets: every name_fuzz.cpp becomes fuzz_name (clang only).
# The library is instrumented as well, so that the fuzzer sees coverage
# inside it, AddressSanitizer checks its memory accesses and
# UndefinedBehaviorSanitizer its arithmetic, shifts, casts and library calls;
# undefined behaviour stops the run as a crash does.
foreach(layer IN LISTS TABULON_LAYERS)
  target_compile_options(${layer} PUBLIC -fsanitize=fuzzer-no-link,address,undefined
                                         -fno-sanitize-recover=undefined)
  target_link_options(${layer} PUBLIC -fsanitize=address,undefined)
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
