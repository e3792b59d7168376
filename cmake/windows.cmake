# The Windows program: every executable is linked statically (the C++ and
# C run-time support, winpthread and zlib go inside it), so tabulon.exe runs
# on a bare Windows without any DLL beside it.  tabulon.exe itself is a
# GUI-subsystem program: no console window opens when it is started from
# Explorer; the test programs stay console programs.
string(APPEND CMAKE_EXE_LINKER_FLAGS " -static -static-libgcc -static-libstdc++")
target_link_options(tabulon PRIVATE -mwindows)

# Wide calls only; the system headers without their rarely used parts and
# without the min and max macros.
target_compile_definitions(tabulon_platform PUBLIC
  UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
# PathFileExistsW.
target_link_libraries(tabulon_platform PUBLIC shlwapi)
