# The Windows program: every executable is linked statically (the C++ and
# C run-time support, winpthread and zlib go inside it), so tabulon.exe runs
# on a bare Windows without any DLL beside it.  tabulon.exe itself is a
# GUI-subsystem program: no console window opens when it is started from
# Explorer; the test programs stay console programs.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -static -static-libgcc -static-libstdc++")
target_link_options(tabulon PRIVATE -mwindows)
# The Release program goes out without symbols and debug data (those of the
# static run-time libraries too); the other builds keep them for a debugger.
target_link_options(tabulon PRIVATE $<$<CONFIG:Release>:-s>)

# Wide calls only; the system headers without their rarely used parts and
# without the min and max macros.
target_compile_definitions(tabulon_platform PUBLIC
  UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# PathFileExistsW; NtCreateFile (the opens relative to a held folder).
target_link_libraries(tabulon_platform PUBLIC shlwapi ntdll)

# The dialogs: the common controls (the progress bar), and the program's
# resources (icons, manifest, version, dialog templates), whose script reads
# the control ids from the sources, its icons from its own folder, and the
# version header (CMakeLists.txt makes it) and the manifest from the build's
# folder, where both are made with the project's version.
target_link_libraries(tabulon_platform PUBLIC comctl32)
enable_language(RC)
set(tabulon_generated_dir ${CMAKE_BINARY_DIR}/generated)
set(tabulon_manifest_dir ${tabulon_generated_dir}/windows)
configure_file(${CMAKE_SOURCE_DIR}/resources/windows/tabulon.exe.manifest.in
  ${tabulon_manifest_dir}/tabulon.exe.manifest @ONLY)
target_sources(tabulon PRIVATE ${CMAKE_SOURCE_DIR}/resources/windows/tabulon.rc)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/resources/windows/tabulon.rc APPEND PROPERTY
  INCLUDE_DIRECTORIES ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/resources/windows
  ${tabulon_generated_dir} ${tabulon_manifest_dir})
# The script is made again when a file it reads changes.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/resources/windows/tabulon.rc APPEND PROPERTY
  OBJECT_DEPENDS ${tabulon_generated_dir}/tabulon_version.h ${tabulon_manifest_dir}/tabulon.exe.manifest)

# The dialog check: drives tabulon.exe's dialogs from outside (scripts/test
# runs it under wine on a virtual display).
file(GLOB dialog_check_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/*.cpp)
add_executable(dialog_check ${dialog_check_sources})
target_include_directories(dialog_check PRIVATE ${CMAKE_SOURCE_DIR} ${tabulon_generated_dir})
target_compile_definitions(dialog_check PRIVATE UNICODE _UNICODE NOMINMAX)
target_link_options(dialog_check PRIVATE -municode)
# GetFileVersionInfoW, to read the program's version resource back.
target_link_libraries(dialog_check PRIVATE version)
