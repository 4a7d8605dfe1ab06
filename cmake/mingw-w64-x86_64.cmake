# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix thread
# model) and runs the results under Wine:
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Every executable is linked statically, so that it needs nothing but the
# DLLs that come with Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KOLVARI_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${KOLVARI_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${KOLVARI_MINGW_TRIPLET}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${KOLVARI_MINGW_TRIPLET}-windres)
find_program(CMAKE_AR NAMES ${KOLVARI_MINGW_TRIPLET}-gcc-ar-posix ${KOLVARI_MINGW_TRIPLET}-ar)
find_program(CMAKE_RANLIB NAMES ${KOLVARI_MINGW_TRIPLET}-gcc-ranlib-posix ${KOLVARI_MINGW_TRIPLET}-ranlib)
find_program(KOLVARI_MINGW_OBJDUMP NAMES ${KOLVARI_MINGW_TRIPLET}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${KOLVARI_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No libgcc_s, libstdc++ or winpthread DLL beside the programs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package installs the 64-bit loader here; /usr/bin/wine is a
# wrapper script that looks for a 32-bit Wine first and warns when it is missing.
find_program(KOLVARI_WINE64 NAMES wine64 PATHS /usr/lib/wine /usr/lib/x86_64-linux-gnu/wine
             NO_DEFAULT_PATH)
if(NOT KOLVARI_WINE64)
  find_program(KOLVARI_WINE64 NAMES wine64 wine)
endif()
if(KOLVARI_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KOLVARI_WINE64})
endif()
