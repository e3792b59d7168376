# Run as a script (cmake -P) by the build: fails when a file of a layer
# includes a header of a layer above its own, or inside points/ a header of
# a sub-folder above or beside its own (see below).  The link checks see
# the calls that run back up; this sees a use that needs no call (a type,
# an inline function, a constant).  Tests, fuzz targets and the test helpers of a
# layer's folder are held to their layer as well: a test of a layer sees
# that layer and the ones below it, as the code it tests does.
#
# The folders of no layer:
#   fuzz/   the fuzz targets that make the whole start-up, and their support:
#           the top, above the application; no layer's file may include
#           them.
#   tests/  the tests of the whole program and the helpers every layer's
#           tests share: a file of tests/ may include any layer, and counts,
#           where a layer's file includes it, as the highest layer it
#           reaches (through its own includes, those of the tests/ files it
#           includes and those of its source beside it).  A helper that
#           needs the start-up therefore counts as the application, and
#           one that reaches both network/ and io/ of points/ as above both.
#
#   -DSOURCE_DIR=... -DSTAMP=...  (the file written when the check passes)

# The layers' folders from the bottom up, as cmake/layers.cmake builds them.
# A file is in the layer of its top folder, with no exception for a folder
# further down: code that belongs to another layer moves to that layer's
# folder, so the folders show the arrows the build holds.
set(layer_dirs resources platform foundation stores history points managers app)

# Inside points/ (one library, so no link check sees it) the sub-folders
# hold the same kind of arrows: core/ is below kind/, which is below
# network/ and io/.  Those two stand side by side, neither above the other:
# a file of one includes nothing of the other, and what both use sits in
# kind/.  The files of points/ itself, the kind registry that names every
# kind, stand above them all, as does any other sub-folder.
#
# A rank is a number, with the folder's name after a colon where folders
# share the number side by side ("2:network"): a file sees the ranks of a
# lower number and its own.
set(points_dirs core kind network io)
set(points_ranks 0 1 2:network 2:io)
set(points_top_rank 3)

# A layer spans four ranks, so that those of points/ fit inside its own;
# every other layer's files take the first.
set(ranks_per_layer 4)
list(LENGTH layer_dirs layer_count)
math(EXPR top_rank "${layer_count} * ${ranks_per_layer}")  # fuzz/, above every layer

# True in OUT when a file of rank OWN may include a header of rank THEIRS.
function(rank_sees own theirs out)
  string(REGEX REPLACE ":.*" "" own_number "${own}")
  string(REGEX REPLACE ":.*" "" their_number "${theirs}")
  if(their_number LESS own_number OR theirs STREQUAL own)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The lowest rank that sees both A and B, in OUT: the higher one, or above
# both where they stand side by side.
function(rank_above_both a b out)
  rank_sees("${a}" "${b}" a_sees_b)
  rank_sees("${b}" "${a}" b_sees_a)
  if(a_sees_b)
    set(${out} "${a}" PARENT_SCOPE)
  elseif(b_sees_a)
    set(${out} "${b}" PARENT_SCOPE)
  else()
    string(REGEX REPLACE ":.*" "" number "${a}")
    math(EXPR number "${number} + 1")
    set(${out} ${number} PARENT_SCOPE)
  endif()
endfunction()

# The includes of a file of the tree (none for a file not there), each as
# the path in the tree that it names, in every form the compiler reads: an
# include in angle brackets or quotes names a path from the root (the one
# include folder of the build); a quoted one that starts with "./" or "../",
# or that names a file beside the including one, is resolved against the
# including file's folder first, as the compiler does.
function(includes_of path out)
  set(headers)
  if(EXISTS ${SOURCE_DIR}/${path})
    get_filename_component(folder "${path}" DIRECTORY)
    file(STRINGS ${SOURCE_DIR}/${path} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(header "${CMAKE_MATCH_1}")
        if(folder AND (header MATCHES "^\\.\\.?/" OR EXISTS "${SOURCE_DIR}/${folder}/${header}"))
          set(header "${folder}/${header}")
        endif()
      elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
        set(header "${CMAKE_MATCH_1}")
      else()
        continue()
      endif()
      cmake_path(NORMAL_PATH header)
      list(APPEND headers "${header}")
    endforeach()
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The rank of a path: its layer's (with its sub-folder's inside points/),
# the top for fuzz/, for tests/ the lowest that sees all it reaches (see
# above), -1 for anything else (a system header).  SEEN holds the tests/ files already on
# the way, so a loop of includes ends.
function(rank_of path out)
  string(REGEX MATCH "^[^/]+/" top "${path}")
  string(REGEX REPLACE "/$" "" top "${top}")
  list(FIND layer_dirs "${top}" layer)
  set(rank -1)
  if(NOT layer EQUAL -1)
    math(EXPR rank "${layer} * ${ranks_per_layer}")
  endif()
  if(top STREQUAL "points")
    set(sub_rank ${points_top_rank})
    if(path MATCHES "^points/([^/]+)/")
      list(FIND points_dirs "${CMAKE_MATCH_1}" sub)
      if(NOT sub EQUAL -1)
        list(GET points_ranks ${sub} sub_rank)
      endif()
    endif()
    string(REGEX MATCH ":.*" side "${sub_rank}")
    string(REGEX REPLACE ":.*" "" sub_rank "${sub_rank}")
    math(EXPR rank "${rank} + ${sub_rank}")
    set(rank "${rank}${side}")
  elseif(top STREQUAL "fuzz")
    set(rank ${top_rank})
  elseif(top STREQUAL "tests")
    list(FIND SEEN "${path}" on_the_way)
    if(on_the_way EQUAL -1)
      list(APPEND SEEN "${path}")
      includes_of("${path}" reached)
      string(REGEX REPLACE "\\.h$" ".cpp" source "${path}")
      if(NOT source STREQUAL path)
        includes_of("${source}" from_source)
        list(APPEND reached ${from_source})
      endif()
      foreach(header IN LISTS reached)
        rank_of("${header}" theirs)
        rank_above_both("${rank}" "${theirs}" rank)
      endforeach()
    endif()
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(found)
foreach(dir IN LISTS layer_dirs)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${dir}/*.h ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.c)
  list(APPEND found ${files})
endforeach()

set(back_arrows)
foreach(file IN LISTS found)
  rank_of("${file}" own)
  includes_of("${file}" headers)
  foreach(header IN LISTS headers)
    set(SEEN)
    rank_of("${header}" theirs)
    rank_sees("${own}" "${theirs}" sees)
    if(NOT sees)
      list(APPEND back_arrows "${file} includes ${header}")
    endif()
  endforeach()
endforeach()

if(back_arrows)
  list(JOIN back_arrows "\n  " text)
  message(FATAL_ERROR
          "Includes of a higher layer (or a higher or neighbouring folder of points/):\n  ${text}")
endif()
file(WRITE ${STAMP} "")
