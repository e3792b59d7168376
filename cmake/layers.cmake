# The program's layers, one static library each, from the bottom up.  A
# layer links only the layers below it, so its code can use nothing above:
# every layer's archive is also linked whole into a check program of its own
# with only the layers it names, and a call that runs back up the layers
# leaves a symbol undefined there, which fails the build.  Where a lower
# layer must call a higher one it declares a hook that the start-up installs
# (design.md, "Layout").
#
#   tabulon_resources  resources/                the compiled-in data tables
#   tabulon_platform   platform/                 the host services
#   tabulon_foundation foundation/               subsystem 1
#   tabulon_stores     stores/                   the RAM image, the system
#                                                configuration, the accounts
#   tabulon_history    history/                  subsystem 3
#   tabulon_points     points/                   subsystems 5, 6, 7
#   tabulon_managers   managers/                 the managers over the model
#   tabulon_app        app/ (without main.cpp)   subsystem 2
#
# A layer is its top folder: its sources are picked up by glob, so adding a
# file needs no edit here; tests (name_test.cpp) and fuzz targets
# (name_fuzz.cpp) are left out.  Code that another layer builds sits in that
# layer's folder, so the folders show the arrows the build holds.

set(TABULON_CODE_DIRS platform foundation resources stores history points managers app)
set(TABULON_LAYERS)

# The sources of the folders below the top folder, without tests, fuzz
# targets and the program's main.
function(tabulon_sources out)
  set(found_all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
    list(APPEND found_all ${found})
  endforeach()
  list(FILTER found_all EXCLUDE REGEX "_test\\.cpp$|_fuzz\\.cpp$|/app/main\\.cpp$")
  list(FILTER found_all EXCLUDE REGEX "${TABULON_OTHER_HOST_REGEX}")
  set(${out} ${found_all} PARENT_SCOPE)
endfunction()

# tabulon_layer(NAME SOURCES files... LINKS layers-or-libraries...)
function(tabulon_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "SOURCES;LINKS")
  add_library(${name} STATIC ${layer_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${layer_LINKS})
  tabulon_apply_settings(${name})
  set(TABULON_LAYERS ${TABULON_LAYERS} ${name} PARENT_SCOPE)

  # The check: the whole archive with only the named links.
  add_executable(${name}_link_check ${CMAKE_SOURCE_DIR}/cmake/link_check_main.cpp)
  target_link_libraries(${name}_link_check PRIVATE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>" ${layer_LINKS})
endfunction()

tabulon_sources(resources_sources resources)
tabulon_layer(tabulon_resources SOURCES ${resources_sources})

# The host services: the sources of platform/ with the host's own folder
# (platform/posix or platform/win); the other host's is left out above.
tabulon_sources(platform_sources platform)
tabulon_layer(tabulon_platform SOURCES ${platform_sources} LINKS Threads::Threads)

tabulon_sources(foundation_sources foundation)
tabulon_layer(tabulon_foundation SOURCES ${foundation_sources}
              LINKS tabulon_platform tabulon_resources ${TABULON_ZLIB})

tabulon_sources(stores_sources stores)
tabulon_layer(tabulon_stores SOURCES ${stores_sources} LINKS tabulon_foundation)

tabulon_sources(history_sources history)
tabulon_layer(tabulon_history SOURCES ${history_sources} LINKS tabulon_stores)

tabulon_sources(points_sources points)
tabulon_layer(tabulon_points SOURCES ${points_sources} LINKS tabulon_history)

# The hot-water points (managers/hws/points) are made and used by the
# hot-water manager alone and call it back, so they sit beside it.
tabulon_sources(managers_sources managers)
tabulon_layer(tabulon_managers SOURCES ${managers_sources} LINKS tabulon_points)

tabulon_sources(app_sources app)
tabulon_layer(tabulon_app SOURCES ${app_sources} LINKS tabulon_managers)

# Everything the program is made of, for the tests, fuzz targets and
# benchmarks.
add_library(tabulon_core INTERFACE)
target_link_libraries(tabulon_core INTERFACE tabulon_app)

# The includes' check beside the link checks: a file of a layer that
# includes a header of a higher one fails the build.  It runs again when any
# file of the program's code, of its tests or of its fuzz targets changes.
set(layer_files)
foreach(dir IN LISTS TABULON_CODE_DIRS ITEMS tests fuzz)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.h ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  list(APPEND layer_files ${found})
endforeach()
set(layer_includes_stamp ${CMAKE_BINARY_DIR}/layer_includes.checked)
add_custom_command(
  OUTPUT ${layer_includes_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DSTAMP=${layer_includes_stamp}
          -P ${CMAKE_SOURCE_DIR}/cmake/check_layer_includes.cmake
  DEPENDS ${layer_files} ${CMAKE_SOURCE_DIR}/cmake/check_layer_includes.cmake
  COMMENT "Checking that no layer includes a header of a higher one"
  VERBATIM)
add_custom_target(tabulon_layer_includes ALL DEPENDS ${layer_includes_stamp})
