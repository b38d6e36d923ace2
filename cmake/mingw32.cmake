# The 32-bit shipping build: compiled in CI, never run here (no 32-bit Wine).
set(QZ_TRIPLE i686-w64-mingw32)
set(QZ_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
