# Run as a script (cmake -P) by the build: fails when a file of the program's
# code includes a header of a layer above its own.  The link checks see the
# calls that run back up; this sees a use that needs no call (a type, an
# inline function, a constant).  Test-only files (name_test.cpp,
# name_fuzz.cpp and the test helpers, whose names hold "test") may use any
# layer, as the test programs link them all.
#
#   -DSOURCE_DIR=... -DSTAMP=...  (the file written when the check passes)

# The layers' folders from the bottom up, as cmake/layers.cmake builds them.
# A file is in the layer of its top folder, with no exception for a folder
# further down: code that belongs to another layer moves to that layer's
# folder, so the folders show the arrows the build holds.
set(layer_dirs resources platform foundation stores history points managers app)

# The layer's rank of a path from the top folder; -1 for a folder of no
# layer (a system or test header).
function(rank_of path out)
  string(REGEX MATCH "^[^/]+/" top "${path}")
  string(REGEX REPLACE "/$" "" top "${top}")
  list(FIND layer_dirs "${top}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(found)
foreach(dir IN LISTS layer_dirs)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.c)
  list(APPEND found ${files})
endforeach()
list(FILTER found EXCLUDE REGEX "test[^/]*$|_fuzz\\.cpp$")

set(back_arrows)
foreach(file IN LISTS found)
  rank_of("${file}" own)
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    rank_of("${header}" theirs)
    if(theirs GREATER own)
      list(APPEND back_arrows "${file} includes ${header}")
    endif()
  endforeach()
endforeach()

if(back_arrows)
  list(JOIN back_arrows "\n  " text)
  message(FATAL_ERROR "Includes of a higher layer:\n  ${text}")
endif()
file(WRITE ${STAMP} "")
