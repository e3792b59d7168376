# Run as a script (cmake -P) by the build: fails when a file of the program's
# code includes a header of a layer above its own.  The link checks see the
# calls that run back up; this sees a use that needs no call (a type, an
# inline function, a constant).  Test-only files (name_test.cpp,
# name_fuzz.cpp and the test helpers, whose names hold "test") may use any
# layer, as the test programs link them all.
#
#   -DSOURCE_DIR=... -DSTAMP=...  (the file written when the check passes)

# The layers from the bottom up; a folder is in the layer of its first
# matching prefix.
set(layer_prefixes
  "resources/" "platform/" "foundation/" "stores/" "history/"
  "points/network/hws/" "points/" "managers/" "app/")
set(layer_ranks 0 1 2 3 4 6 5 6 7)

function(rank_of path out)
  set(${out} -1 PARENT_SCOPE)
  set(i 0)
  foreach(prefix IN LISTS layer_prefixes)
    string(FIND "${path}" "${prefix}" at)
    if(at EQUAL 0)
      list(GET layer_ranks ${i} rank)
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

set(found)
foreach(dir IN ITEMS resources platform foundation stores history points managers app)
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
