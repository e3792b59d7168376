# The program itself linked statically on a Linux host that has the static
# C, C++ and zlib libraries: its process then starts without the dynamic
# loader (no library to map, no symbol to look up), which is most of the
# start of a small run.  It stays position-independent (-static-pie), so its
# image is still placed at a random address at each start, as a dynamic
# program's is; that costs the start the relocation of its own pointers.
# The sanitizer and fuzz builds, and a host without the static libraries,
# keep the dynamic program.  TABULON_ZLIB is what the layers link for zlib: the static
# library for a static program (every other executable then links it too),
# else the host's zlib as found.
option(TABULON_STATIC_PROGRAM "Link the program statically where the host allows it" ON)
set(TABULON_LINK_STATIC OFF)
set(TABULON_ZLIB ZLIB::ZLIB)
# A sanitizer's run-time is a shared library: a build given -fsanitize in
# its own flags (the thread-sanitizer stage) keeps the dynamic program too.
string(FIND "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}" "-fsanitize" tabulon_flag_sanitizer)
if(TABULON_STATIC_PROGRAM AND NOT WIN32 AND NOT TABULON_SANITIZE AND NOT TABULON_FUZZ
   AND tabulon_flag_sanitizer EQUAL -1)
  find_library(TABULON_STATIC_ZLIB NAMES libz.a)
  if(TABULON_STATIC_ZLIB)
    include(CheckCXXSourceCompiles)
    include(CheckCXXSourceRuns)
    set(probe [[
#include <zlib.h>
#include <thread>
int main() {
    int seen = 0;
    std::thread worker([&seen] { seen = zlibVersion()[0]; });
    worker.join();
    return seen == 0;
}]])
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
    set(CMAKE_REQUIRED_LIBRARIES ${TABULON_STATIC_ZLIB})
    set(CMAKE_REQUIRED_INCLUDES ${ZLIB_INCLUDE_DIRS})
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_compiles("${probe}" TABULON_HOST_LINKS_STATIC_PIE)
    # The program's own pointers (some 17,000; the message tables hold
    # none) relocated from a packed list of a few kilobytes rather than
    # 400 KB of entries, where the linker and the C library can do it.
    if(TABULON_HOST_LINKS_STATIC_PIE)
      set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie -Wl,-z,pack-relative-relocs)
      check_cxx_source_runs("${probe}" TABULON_HOST_PACKS_RELOCATIONS)
    endif()
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    unset(CMAKE_REQUIRED_LIBRARIES)
    unset(CMAKE_REQUIRED_INCLUDES)
    unset(CMAKE_REQUIRED_QUIET)
  endif()
  if(TABULON_HOST_LINKS_STATIC_PIE)
    set(TABULON_LINK_STATIC ON)
    set(TABULON_STATIC_LINK_OPTIONS -static-pie)
    if(TABULON_HOST_PACKS_RELOCATIONS)
      list(APPEND TABULON_STATIC_LINK_OPTIONS -Wl,-z,pack-relative-relocs)
    endif()
    add_library(tabulon_static_zlib STATIC IMPORTED)
    set_target_properties(tabulon_static_zlib PROPERTIES
      IMPORTED_LOCATION ${TABULON_STATIC_ZLIB}
      INTERFACE_INCLUDE_DIRECTORIES "${ZLIB_INCLUDE_DIRS}")
    set(TABULON_ZLIB tabulon_static_zlib)
  endif()
endif()
