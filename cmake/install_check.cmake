# Run as a script (cmake -P) by the tests: installs the build into a scratch
# folder, staged as a package build stages it (DESTDIR, the prefix the build
# was configured with below it), and checks what a user finds there:
# - bin/tabulon, which prints the build's version, and in its usage the
#   folder of the documents;
# - the documents in that folder, as in the sources (README.md,
#   docs/troubleshooting.md, docs/formats/*.md), every link between them
#   leading to a file installed beside them;
# - the manual page share/man/man1/tabulon.1 with the same version, naming
#   that folder, laid out without a warning where groff is installed.
# The scratch folder is removed at the end.
#
#   -DBUILD_DIR=... -DSOURCE_DIR=... -DSTAGE=... (made afresh)
#   -DPREFIX=... -DDOC_DIR=... (the configured prefix and documents' folder)
#   -DVERSION=... (the project's)

file(REMOVE_RECURSE ${STAGE})
set(failures)

execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR}
                RESULT_VARIABLE installed OUTPUT_VARIABLE install_out ERROR_VARIABLE install_out)
if(NOT installed EQUAL 0)
  list(APPEND failures "cmake --install ended with ${installed}:\n${install_out}")
endif()

set(program ${STAGE}${PREFIX}/bin/tabulon)
set(man_page ${STAGE}${PREFIX}/share/man/man1/tabulon.1)
set(docs ${STAGE}${DOC_DIR})
file(GLOB format_docs RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/docs/formats/*.md)
set(user_docs README.md docs/troubleshooting.md ${format_docs})
foreach(file IN ITEMS ${program} ${man_page})
  if(NOT EXISTS ${file})
    list(APPEND failures "not installed: ${file}")
  endif()
endforeach()
foreach(doc IN LISTS user_docs)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SOURCE_DIR}/${doc} ${docs}/${doc}
                  RESULT_VARIABLE differs OUTPUT_QUIET ERROR_QUIET)
  if(NOT differs EQUAL 0)
    list(APPEND failures "not installed as in the sources: ${docs}/${doc}")
  endif()
endforeach()

# Each relative link of an installed document ([text](path#anchor)) leads
# to a file installed there.
file(GLOB_RECURSE installed_docs ${docs}/*.md)
foreach(doc IN LISTS installed_docs)
  file(READ ${doc} text)
  # A bracket would keep a list item from ending at its semicolon.
  string(REPLACE "](" "<link>" text "${text}")
  string(REGEX MATCHALL "<link>[^)# ]+" links "${text}")
  get_filename_component(doc_dir ${doc} DIRECTORY)
  foreach(link IN LISTS links)
    string(SUBSTRING "${link}" 6 -1 target)
    if(target MATCHES "^[a-z]+:")
      continue()  # a web address
    endif()
    if(NOT EXISTS ${doc_dir}/${target})
      file(RELATIVE_PATH shown ${docs} ${doc})
      list(APPEND failures "${shown}: the link to ${target} leads to no installed file")
    endif()
  endforeach()
endforeach()

if(EXISTS ${program})
  execute_process(COMMAND ${program} --version WORKING_DIRECTORY ${STAGE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out STREQUAL "tabulon ${VERSION}\n" OR NOT err STREQUAL "")
    list(APPEND failures
         "tabulon --version: status ${status}, output \"${out}\", error \"${err}\"")
  endif()
  execute_process(COMMAND ${program} --help WORKING_DIRECTORY ${STAGE}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(FIND "${out}" "\n${DOC_DIR}/:\n" named)
  if(NOT status EQUAL 0 OR named EQUAL -1)
    list(APPEND failures "tabulon --help names not ${DOC_DIR}/ on a line: status ${status},\n${out}")
  endif()
endif()

if(EXISTS ${man_page})
  file(STRINGS ${man_page} title REGEX "^\\.TH ")
  if(NOT title STREQUAL ".TH TABULON 1 \"\" \"tabulon ${VERSION}\" \"User Commands\"")
    list(APPEND failures "the manual page's title line: ${title}")
  endif()
  # The entry of FILES that names the documents' folder, as the page shows
  # it; that folder holds them.
  file(STRINGS ${man_page} entries REGEX "^\\.I \\\\%/.*/$")
  list(TRANSFORM entries REPLACE "^\\.I \\\\%" "")
  list(TRANSFORM entries REPLACE "\\\\-" "-")
  if(NOT entries STREQUAL "${DOC_DIR}/")
    list(APPEND failures "the manual page names the folder ${entries}, not ${DOC_DIR}/")
  endif()
  foreach(doc IN ITEMS README.md docs/troubleshooting.md docs/formats/settings_file.md)
    if(NOT EXISTS ${STAGE}${entries}${doc})
      list(APPEND failures "the folder the manual page names holds no ${doc}")
    endif()
  endforeach()
  find_program(groff groff)
  if(groff)
    execute_process(COMMAND ${groff} -t -man -ww -z ${man_page}
                    RESULT_VARIABLE laid_out ERROR_VARIABLE warnings)
    if(NOT laid_out EQUAL 0 OR NOT warnings STREQUAL "")
      list(APPEND failures "groff on the manual page: ${laid_out} ${warnings}")
    endif()
  endif()
endif()

file(REMOVE_RECURSE ${STAGE})
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
