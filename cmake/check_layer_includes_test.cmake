# The includes' check (check_layer_includes.cmake) on small trees of its own:
# each case writes a few files below a scratch folder, runs the check there
# and compares its outcome and its list of back-arrows.
#
#   cmake -DCHECK=<path of the check> -DSCRATCH=<scratch folder> -P <this>

set(failures)

# check_case(NAME <name> FILES <path> <include> ... EXPECT <lines or PASS>)
# Each file is written with the one include given after it ("-": none), in
# quotes, or as written where it is given in angle brackets ("<a/b.h>").
function(check_case)
  cmake_parse_arguments(PARSE_ARGV 0 case "" "NAME" "FILES;EXPECT")
  set(root ${SCRATCH}/${case_NAME})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  set(rest ${case_FILES})
  while(rest)
    list(POP_FRONT rest path include)
    set(text "// ${path}\n")
    if(include MATCHES "^<")
      string(APPEND text "#include ${include}\n")
    elseif(NOT include STREQUAL "-")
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

# A layer's tests, fuzz targets and test helpers are held to their layer:
# a lower layer's test that includes the application runs back up, as does
# one that includes a fuzz/ file (the top).  Its own layer's helpers and
# those of the layers below are fine.
check_case(NAME tests_held_to_their_layer
  FILES points/core/h_test.cpp app/model_hooks.h
        points/core/loader/k_test.cpp points/core/loader/loader_test_support.h
        points/core/loader/loader_test_support.h stores/bbram/bbram.h
        history/fakes_test_support.h app/decimal_text.h
        managers/hws/m_fuzz.cpp fuzz/fuzz_start.h
        app/n_test.cpp managers/hws/hws_test_support.h
  EXPECT "history/fakes_test_support.h includes app/decimal_text.h"
         "points/core/h_test.cpp includes app/model_hooks.h"
         "managers/hws/m_fuzz.cpp includes fuzz/fuzz_start.h")

# A helper of tests/ counts as the highest layer it reaches: through its own
# includes, through the tests/ helpers it includes (a loop of them ends) and
# through its source beside it.  One that reaches only lower layers is fine;
# one that reaches the application is refused below it.
check_case(NAME test_helpers_count_as_what_they_reach
  FILES tests/support/le_writer.h platform/host_file.h
        stores/i_test.cpp tests/support/le_writer.h
        tests/support/start.h app/power_up.h
        points/j_test.cpp tests/support/start.h
        tests/support/lines.h tests/support/inner.h
        tests/support/inner.h tests/support/lines_more.h
        tests/support/lines_more.h managers/hws/hws_config.h
        points/l_test.cpp tests/support/lines.h
        managers/l_test.cpp tests/support/lines.h
        tests/support/fixture.h -
        tests/support/fixture.cpp history/history_db.h
        stores/f_test.cpp tests/support/fixture.h
        tests/support/loop_a.h tests/support/loop_b.h
        tests/support/loop_b.h tests/support/loop_a.h
        foundation/g_test.cpp tests/support/loop_a.h
  EXPECT "stores/f_test.cpp includes tests/support/fixture.h"
         "points/j_test.cpp includes tests/support/start.h"
         "points/l_test.cpp includes tests/support/lines.h")

# Inside points/ a file may include its own sub-folder's headers and those
# below: kind/ those of core/, network/ and io/ those of kind/ and core/,
# the files of points/ itself (the kind registry) any of them; the layer
# above includes any of points/.
check_case(NAME points_folders_down
  FILES points/kind/a.cpp points/core/textblock/b.h
        points/network/inner/c.cpp points/kind/point_record.h
        points/io/d.cpp points/kind/outdoor_current.h
        points/network/e.h points/kind/digital_change.h
        points/network/inner/f.h points/network/port/xr_port.h
        points/io/virtual_pi/g.cpp points/io/core_pi/core_pi.h
        points/kind_registry.cpp points/io/bacnet_dev/bacnet_dev.h
        points/kind_readers.cpp points/network/outer/xr_outer.h
        managers/hws/f.cpp points/kind_registry.h
  EXPECT PASS)

# network/ and io/ stand side by side: an include from either into the
# other runs back up, a test's as well as the code's.
check_case(NAME points_network_and_io_side_by_side
  FILES points/network/xr_dio/h.cpp points/io/core_dio/core_di.h
        points/network/outer/i_test.cpp points/io/virtual_pi/virtual_pi.h
        points/io/pseudo_di/j.cpp points/network/xr_pi/xr_pi.h
        points/io/k.h points/network/port/xr_port.h
  EXPECT "points/io/k.h includes points/network/port/xr_port.h"
         "points/io/pseudo_di/j.cpp includes points/network/xr_pi/xr_pi.h"
         "points/network/outer/i_test.cpp includes points/io/virtual_pi/virtual_pi.h"
         "points/network/xr_dio/h.cpp includes points/io/core_dio/core_di.h")

# The point model core includes nothing of kind/, network/ or io/, kind/
# nothing of network/ or io/, and no sub-folder the files of points/
# itself; a test of a folder is held to its folder.
check_case(NAME points_folders_up
  FILES points/core/loader/g.cpp points/network/port/xr_port.h
        points/core/loader/h_test.cpp points/io/bacnet_dev/bacnet_dev.h
        points/core/i.h points/kind/point_record.h
        points/kind/j.h points/io/showcase/showcase.h
        points/kind/k.cpp points/network/inner/pnt_xr_inner.h
        points/network/l.cpp points/kind_registry.h
  EXPECT "points/core/i.h includes points/kind/point_record.h"
         "points/core/loader/g.cpp includes points/network/port/xr_port.h"
         "points/core/loader/h_test.cpp includes points/io/bacnet_dev/bacnet_dev.h"
         "points/kind/j.h includes points/io/showcase/showcase.h"
         "points/kind/k.cpp includes points/network/inner/pnt_xr_inner.h"
         "points/network/l.cpp includes points/kind_registry.h")

# A helper of tests/ that reaches a sub-folder of points/ counts as that
# folder: a test of a folder below it or beside it that includes the helper
# runs back up, one of the folder itself is fine.  A helper that reaches
# both network/ and io/ stands above both: only the files of points/ itself
# and the layers above include it.
check_case(NAME test_helpers_count_as_the_points_folder_they_reach
  FILES tests/support/ports.h points/network/port/xr_port.h
        points/core/m_test.cpp tests/support/ports.h
        points/network/n_test.cpp tests/support/ports.h
        points/io/o_test.cpp tests/support/ports.h
        tests/support/both.h tests/support/ports.h
        tests/support/both.cpp points/io/core_dio/core_di.h
        points/network/p_test.cpp tests/support/both.h
        points/kind_registry_test.cpp tests/support/both.h
        managers/q_test.cpp tests/support/both.h
  EXPECT "points/core/m_test.cpp includes tests/support/ports.h"
         "points/io/o_test.cpp includes tests/support/ports.h"
         "points/network/p_test.cpp includes tests/support/both.h")

# The files of tests/ and fuzz/ may include any layer, and includes of
# nothing in the tree (system headers) are not checked.
check_case(NAME tests_and_fuzz_folders_are_the_top
  FILES tests/e2e/o_test.cpp app/power_up.h
        tests/support/p.h app/model_hooks.h
        fuzz/fuzz_start.h app/power_up.h
        fuzz/manager_data/manager_data_fuzz.cpp fuzz/fuzz_start.h
        platform/q.cpp gtest/gtest.h
  EXPECT PASS)

# An include in angle brackets names a path from the root as a quoted one
# does, and is held to the same rule; a system header is not checked.
check_case(NAME angle_brackets
  FILES points/io/a.cpp <points/network/port/xr_port.h>
        history/b.cpp <app/csv_row.h>
        points/network/c.cpp <points/kind/point_record.h>
        platform/d.cpp <gtest/gtest.h>
  EXPECT "history/b.cpp includes app/csv_row.h"
         "points/io/a.cpp includes points/network/port/xr_port.h")

# A quoted include that starts with "./" or "../", or that names a file
# beside the including one, is resolved against the including file's
# folder, and the path it reaches is held to the rule.  A tests/ helper
# reached that way counts as what it reaches.
check_case(NAME relative_paths
  FILES points/io/core_dio/e.cpp ../../network/port/xr_port.h
        points/core/f.h ../kind/point_record.h
        points/network/inner/g.cpp ../../kind/point_record.h
        points/kind/h.cpp ./i.h
        points/kind/i.h -
        points/core/loader/j.cpp k.h
        points/core/loader/k.h ../../network/l.h
        points/network/l.h -
        tests/support/m.h ../../app/power_up.h
        points/n_test.cpp ../tests/support/m.h
  EXPECT "points/core/f.h includes points/kind/point_record.h"
         "points/core/loader/k.h includes points/network/l.h"
         "points/io/core_dio/e.cpp includes points/network/port/xr_port.h"
         "points/n_test.cpp includes tests/support/m.h")

if(failures)
  message(FATAL_ERROR "The includes' check:${failures}")
endif()
