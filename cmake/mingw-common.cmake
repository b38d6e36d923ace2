# Cross-compiling for Windows with mingw-w64. QZ_TRIPLE is set by the
# per-triple toolchain file that includes this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QZ_ARCH})

set(CMAKE_C_COMPILER   /usr/bin/${QZ_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${QZ_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${QZ_TRIPLE}-windres)

# Dependencies cross-built by tools/setup.sh into a cache outside the clone;
# the per-triple link there points at the build keyed by source versions.
if(DEFINED ENV{QZ_DEPS_CACHE})
  set(QZ_DEPS_CACHE $ENV{QZ_DEPS_CACHE})
else()
  set(QZ_DEPS_CACHE /var/cache/qz-deps)
endif()
set(QZ_DEPS_PREFIX ${QZ_DEPS_CACHE}/${QZ_TRIPLE})

set(CMAKE_FIND_ROOT_PATH /usr/${QZ_TRIPLE} ${QZ_DEPS_PREFIX})
set(CMAKE_PREFIX_PATH ${QZ_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

if(QZ_TRIPLE STREQUAL "x86_64-w64-mingw32")
  # Every test and the engine itself run through the Wine harness.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-harness.sh)
endif()
