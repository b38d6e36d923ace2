# Cross-compiling for Windows with mingw-w64. QZ_TRIPLE is set by the
# per-triple toolchain file that includes this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QZ_ARCH})

set(CMAKE_C_COMPILER   /usr/bin/${QZ_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${QZ_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${QZ_TRIPLE}-windres)

# Dependencies cross-built by tools/setup.sh into a cache outside the clone,
# keyed by source versions and recipe; the clone's build/deps/<triple> links
# the build its recipe asks for. The setup script itself points
# QZ_DEPS_PREFIX at the prefix it is filling. The path is normalised: the
# toolchain file is read again for every compiler check, and an include
# folder spelt two ways is put on the compile lines twice.
if(DEFINED ENV{QZ_DEPS_PREFIX})
  cmake_path(SET QZ_DEPS_PREFIX NORMALIZE "$ENV{QZ_DEPS_PREFIX}")
else()
  cmake_path(SET QZ_DEPS_PREFIX NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../build/deps/${QZ_TRIPLE}")
  if(NOT EXISTS ${QZ_DEPS_PREFIX}/lib)
    message(FATAL_ERROR "No dependencies for ${QZ_TRIPLE} in ${QZ_DEPS_PREFIX}: run tools/setup.sh")
  endif()
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${QZ_TRIPLE} ${QZ_DEPS_PREFIX})
set(CMAKE_PREFIX_PATH ${QZ_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(QZ_TRIPLE STREQUAL "x86_64-w64-mingw32")
  # Every test and the engine itself run through the Wine harness.
  cmake_path(SET CMAKE_CROSSCOMPILING_EMULATOR NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tools/wine-harness.sh")
endif()
