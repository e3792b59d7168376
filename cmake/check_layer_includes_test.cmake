# The includes' check (check_layer_includes.cmake) on small trees of its own:
# each case writes a few files below a scratch folder, runs the check there
# and compares its outcome and its list of back-arrows.
#
#   cmake -DCHECK=<path of the check> -DSCRATCH=<scratch folder> -P <this>

set(failures)

# check_case(NAME <name> FILES <path> <include> ... EXPECT <lines or PASS>)
# Each file is written with the one include given after it ("-": none).
function(check_case)
  cmake_parse_arguments(PARSE_ARGV 0 case "" "NAME" "FILES;EXPECT")
  set(root ${SCRATCH}/${case_NAME})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  set(rest ${case_FILES})
  while(rest)
    list(POP_FRONT rest path include)
    set(text "// ${path}\n")
    if(NOT include STREQUAL "-")
      string(APPEND text "#include \"${include}\"\n")
    endif()
    file(WRITE ${root}/${path} "${text}")
  endwhile()

  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${root} -DSTAMP=${root}/checked -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(got)
  if(status EQUAL 0)
    set(got PASS)
  else()
    string(REGEX MATCHALL "[a-z_/]+\\.(h|cpp) includes [a-z_/]+\\.h" got "${err}")
  endif()
  if(NOT got STREQUAL case_EXPECT)
    set(failures "${failures}\n  ${case_NAME}: expected [${case_EXPECT}], got [${got}] ${err}"
        PARENT_SCOPE)
  endif()
endfunction()

# A header of the layer's own folder or of a lower one is fine.
check_case(NAME down
  FILES points/core/a.cpp stores/bbram/b.h
        managers/hws/points/kind.cpp points/core/c.h
        managers/hws/m.cpp managers/hws/points/kind.h
  EXPECT PASS)

# The hot-water points sit in the managers' folder: a file of points/ that
# includes one of their headers runs back up, as does a lower layer's
# include of the application.
check_case(NAME up
  FILES points/kind_registry.cpp managers/hws/points/hws_kind.h
        points/network/inner/d.h managers/hws/points/pnt_xr_hws_tank.h
        history/e.cpp app/csv_row.h
        app/f.cpp points/core/g.h
  EXPECT "history/e.cpp includes app/csv_row.h"
         "points/kind_registry.cpp includes managers/hws/points/hws_kind.h"
         "points/network/inner/d.h includes managers/hws/points/pnt_xr_hws_tank.h")

# Test-only files, and includes outside the layers' folders, are not checked.
check_case(NAME tests_and_others
  FILES points/core/h_test.cpp app/model_hooks.h
        history/fakes_test_support.h app/format/date_time_format.h
        stores/i.cpp tests/support/le_writer.h
  EXPECT PASS)

if(failures)
  message(FATAL_ERROR "The includes' check:${failures}")
endif()
