# Cross-build for 64-bit Windows with Debian's MinGW-w64 (posix threads, so
# std::thread and std::mutex work): cmake -DCMAKE_TOOLCHAIN_FILE=this-file ...
# Everything is linked statically, so the .exe files run without a DLL
# beside them (also under Wine), unless ZELVANI_WIN_SHARED_RUNTIME is on: Qt
# for Windows and the window program share the compiler's runtime DLLs, so
# that one C++ runtime serves both sides of every Qt call.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELVANI_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELVANI_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELVANI_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELVANI_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELVANI_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT ZELVANI_WIN_SHARED_RUNTIME)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
endif()
# Tests and scripts run the programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
