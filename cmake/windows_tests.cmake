# The unit tests of the Windows build: GoogleTest built from its source with
# the same cross compiler, every test program built, and the list the
# windows stage of scripts/test runs under wine.  What is left out is listed
# below, each with the reason it cannot hold on Windows; everything else runs.
set(TABULON_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${TABULON_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(t IN ITEMS gtest gtest_main gmock gmock_main)
  # Its own code, not ours: built as its authors build it, without our warnings.
  set_target_properties(${t} PROPERTIES COMPILE_OPTIONS "-w")
endforeach()
# GoogleTest's own build names them GTest::gtest and GTest::gtest_main too.
foreach(t IN ITEMS gtest gtest_main)
  if(NOT TARGET GTest::${t})
    add_library(GTest::${t} ALIAS ${t})
  endif()
endforeach()

# Test sources left out of the Windows build (paths from the top folder).
set(TABULON_WINDOWS_EXCLUDED_TEST_SOURCES
  # Starts the program as a POSIX child process (fork, exec, wait, kill) and
  # reads its streams through pipes; the windows stage runs tabulon.exe on
  # the example sites instead and compares its files with the Linux ones.
  tests/support/run_program.cpp
  tests/e2e/
)

# Single tests left out (GoogleTest names, Suite.Test; * matches anything).
set(TABULON_WINDOWS_EXCLUDED_TESTS
  # A full medium is made by a limit on the size of the process's files;
  # Windows has no such limit.
  AtomicFileTest.FullMediumIsReportedAndOldTargetKept
  CsvRowTest.ShortWriteGivesFalse
  CUtlFFSTest.FailedRewriteKeepsBackupAndStaysOpen
  LocalFilesTest.WriteToAFullDiskIsReported
  # A named pipe (FIFO) or a link to a device in a folder: Windows has neither
  # (its pipes and devices are names outside every folder, and
  # HostFileTest.InputOpenTakesOnlyRegularFiles tries those).
  FfsOpsTest.StatusSizesAndFolders
  FfsRecoverTest.BackupThatIsNoFileIsLeftWithItsFile
  FileCopyTest.RefusesWhatIsNoRegularFile
  TextFileReaderTest.OnlyRegularFilesOpen
  # Need symbolic links made through std::filesystem, which the tool
  # chain's library does not make on Windows (and which need a privilege
  # there); the link checks of the Windows build are not tested here.
  TabulonJobTest.CopyOntoItsOwnSourceKeepsIt
  FfsRecoverTest.WalkEndsOnLinkLoopsAndMissingRoot
  FfsOpsTest.MoveAcrossFileSystemsCopies
  WorkDirLinks.FoldersOnTheWayThatLeadOut
  AtomicFileTest.FolderThatLeavesTheWorkingDirectory
  # Renames the folder that an atomic file holds open: Windows refuses it.
  AtomicFileTest.TheFolderOpenedFirstTakesTheFile
  # Windows files have no permission bits.
  AtomicFileTest.NewTargetTakesThePermissionBits
  # Compares the calendar arithmetic with the C library's breakdown from 1901
  # on; the Windows C library breaks down no time before 1970.
  CivilCalendarTest.MatchesTheLibraryUtcBreakdown
)

function(tabulon_host_test_sources list_name)
  set(kept ${${list_name}})
  foreach(excluded IN LISTS TABULON_WINDOWS_EXCLUDED_TEST_SOURCES)
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${CMAKE_SOURCE_DIR}/${excluded}")
    list(FILTER kept EXCLUDE REGEX "^${pattern}")
  endforeach()
  set(${list_name} ${kept} PARENT_SCOPE)
endfunction()

# Each test program is listed for the windows stage (it runs them under wine
# itself: a cross build cannot list a program's tests by running it).
function(tabulon_add_test_program target)
  set_property(GLOBAL APPEND PROPERTY TABULON_WINDOWS_TEST_PROGRAMS "$<TARGET_FILE:${target}>")
endfunction()

function(tabulon_write_windows_test_list)
  get_property(programs GLOBAL PROPERTY TABULON_WINDOWS_TEST_PROGRAMS)
  list(JOIN programs "\n" lines)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows_test_programs.txt CONTENT "${lines}\n")
  list(JOIN TABULON_WINDOWS_EXCLUDED_TESTS ":" excluded)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows_test_filter.txt CONTENT "-${excluded}\n")
endfunction()
