# Unit tests sit beside the code as name_test.cpp; each folder that holds
# some becomes one GoogleTest program.  tests/e2e runs the built program;
# fuzz/ holds the tests that write and check the seeds of its targets.
if(TABULON_HOST STREQUAL "win")
  # GoogleTest from its source, built with the same cross compiler; which
  # tests the Windows build leaves out, and why.
  include(cmake/windows_tests.cmake)
else()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# g++ 12 at -O2 and above reports -Wrestrict inside libstdc++'s inlined
# memcpy when a std::string is concatenated with a short literal: a known
# false positive of that release (GCC bugs 105329 and 105651), gone in later
# ones.  It is silenced for the test programs only, which build their texts
# that way throughout; the program keeps the warning.
set(tabulon_test_options)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(tabulon_test_options -Wno-restrict)
  # The same release, under the sanitizers, reports -Wmaybe-uninitialized
  # inside the std::function that std::regex's compiled states hold; the
  # one test that rewrites its inputs with std::regex is spared it there.
  if(TABULON_SANITIZE)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/e2e/dump_texts_e2e_test.cpp
                                PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
  endif()
endif()

# A host without a list of its own builds and runs every test.
if(NOT COMMAND tabulon_host_test_sources)
  function(tabulon_host_test_sources list_name)
  endfunction()
  function(tabulon_add_test_program target)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
  endfunction()
endif()

set(test_support)
file(GLOB_RECURSE test_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER test_support EXCLUDE REGEX "(_test|/test_main)\\.cpp$")
list(FILTER test_support EXCLUDE REGEX "${TABULON_OTHER_HOST_REGEX}")
tabulon_host_test_sources(test_support)
add_library(tabulon_test_support STATIC ${test_support} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(tabulon_test_support PUBLIC tabulon_core GTest::gtest)
target_compile_options(tabulon_test_support PRIVATE ${tabulon_test_options})
# The one main of the test programs (death-test style, the run's scratch root).
add_library(tabulon_test_main OBJECT ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
target_link_libraries(tabulon_test_main PUBLIC tabulon_test_support)
target_compile_options(tabulon_test_main PRIVATE ${tabulon_test_options})

set(all_tests)
foreach(dir IN LISTS TABULON_CODE_DIRS ITEMS tests fuzz)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*_test.cpp)
  list(APPEND all_tests ${found})
endforeach()
list(FILTER all_tests EXCLUDE REGEX "${TABULON_OTHER_HOST_REGEX}")
tabulon_host_test_sources(all_tests)

set(test_dirs)
foreach(t IN LISTS all_tests)
  get_filename_component(d ${t} DIRECTORY)
  list(APPEND test_dirs ${d})
endforeach()
list(REMOVE_DUPLICATES test_dirs)

foreach(d IN LISTS test_dirs)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${d})
  string(REPLACE "/" "_" name ${rel})
  set(srcs ${all_tests})
  list(FILTER srcs INCLUDE REGEX "^${d}/[^/]+_test\\.cpp$")
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE tabulon_test_main tabulon_test_support)
  target_compile_options(test_${name} PRIVATE ${tabulon_test_options})
  target_compile_definitions(test_${name} PRIVATE
    TABULON_BINARY="$<TARGET_FILE:tabulon>"
    TABULON_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(test_${name} tabulon)
  tabulon_add_test_program(test_${name})
endforeach()

if(COMMAND tabulon_write_windows_test_list)
  tabulon_write_windows_test_list()
endif()

# The includes' check of the layers (cmake/check_layer_includes.cmake) on
# small trees of its own.
add_test(NAME LayerIncludesCheck
         COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_SOURCE_DIR}/cmake/check_layer_includes.cmake
                 -DSCRATCH=${CMAKE_BINARY_DIR}/layer_includes_check
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_layer_includes_test.cmake)

# The kind registry's compile-time refusal of add rules that AddPoint cannot
# serve (points/core/add_rule.h), on registry lines of its own.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME AddRuleCheck
           COMMAND ${CMAKE_COMMAND} -DCXX=${CMAKE_CXX_COMPILER} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -DSCRATCH=${CMAKE_BINARY_DIR}/add_rule_check
                   -P ${CMAKE_SOURCE_DIR}/cmake/add_rule_check_test.cmake)
endif()

# What `cmake --install` puts in the prefix: the program, which tells the
# build's version and where its documents are, the documents, and the
# manual page, which names their folder (cmake/install_check.cmake).
if(NOT WIN32)
  add_test(NAME InstallCheck
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                   -DSTAGE=${CMAKE_BINARY_DIR}/install_check -DPREFIX=${CMAKE_INSTALL_PREFIX}
                   -DDOC_DIR=${TABULON_DOC_DIR} -DVERSION=${PROJECT_VERSION}
                   -P ${CMAKE_SOURCE_DIR}/cmake/install_check.cmake)
endif()

# What scripts/bootstrap installs for each script on a machine that lacks
# tools (the demo none of the Windows tools), against stand-ins for the
# package tools: no root, no network (tests/scripts/bootstrap_test.sh).
if(NOT WIN32)
  add_test(NAME BootstrapCheck
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scripts/bootstrap_test.sh ${CMAKE_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/bootstrap_check)
endif()
