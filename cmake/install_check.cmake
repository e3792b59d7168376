# Run as a script (cmake -P) by the tests: installs the build into a scratch
# prefix and checks what a user finds there: bin/tabulon, which prints the
# build's version, and the manual page share/man/man1/tabulon.1 with the
# same version, laid out without a warning where groff is installed.  The
# prefix is removed at the end.
#
#   -DBUILD_DIR=... -DPREFIX=... (made afresh) -DVERSION=... (the project's)

file(REMOVE_RECURSE ${PREFIX})
set(failures)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_VARIABLE install_out ERROR_VARIABLE install_out)
if(NOT installed EQUAL 0)
  list(APPEND failures "cmake --install ended with ${installed}:\n${install_out}")
endif()

set(program ${PREFIX}/bin/tabulon)
set(man_page ${PREFIX}/share/man/man1/tabulon.1)
foreach(file IN ITEMS ${program} ${man_page})
  if(NOT EXISTS ${file})
    list(APPEND failures "not installed: ${file}")
  endif()
endforeach()

if(EXISTS ${program})
  execute_process(COMMAND ${program} --version WORKING_DIRECTORY ${PREFIX}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "tabulon ${VERSION}\n" OR NOT err STREQUAL "")
    list(APPEND failures
         "tabulon --version: status ${status}, output \"${out}\", error \"${err}\"")
  endif()
endif()

if(EXISTS ${man_page})
  file(STRINGS ${man_page} title REGEX "^\\.TH ")
  if(NOT title STREQUAL ".TH TABULON 1 \"\" \"tabulon ${VERSION}\" \"User Commands\"")
    list(APPEND failures "the manual page's title line: ${title}")
  endif()
  find_program(groff groff)
  if(groff)
    execute_process(COMMAND ${groff} -man -ww -z ${man_page}
                    RESULT_VARIABLE laid_out ERROR_VARIABLE warnings)
    if(NOT laid_out EQUAL 0 OR NOT warnings STREQUAL "")
      list(APPEND failures "groff on the manual page: ${laid_out} ${warnings}")
    endif()
  endif()
endif()

file(REMOVE_RECURSE ${PREFIX})
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
