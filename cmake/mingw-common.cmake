# Cross-compiling for Windows with mingw-w64. QZ_TRIPLE is set by the
# per-triple toolchain file that includes this one.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QZ_ARCH})

set(CMAKE_C_COMPILER   /usr/bin/${QZ_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${QZ_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${QZ_TRIPLE}-windres)

# Dependencies cross-built by tools/setup.sh into a cache outside the clone;
# the per-triple link there points at the build keyed by source versions.
# The setup script itself points QZ_DEPS_PREFIX at the prefix it is filling.
if(DEFINED ENV{QZ_DEPS_PREFIX})
  set(QZ_DEPS_PREFIX $ENV{QZ_DEPS_PREFIX})
elseif(DEFINED ENV{QZ_DEPS_CACHE})
  set(QZ_DEPS_PREFIX $ENV{QZ_DEPS_CACHE}/${QZ_TRIPLE})
else()
  set(QZ_DEPS_PREFIX /var/cache/qz-deps/${QZ_TRIPLE})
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
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-harness.sh)
endif()
