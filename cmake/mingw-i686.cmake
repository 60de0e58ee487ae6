# Cross-compiling for 32-bit Windows with Debian's mingw-w64 (posix thread model, which std::mutex needs; linked statically).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(QUELVANE_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Doubles in SSE2 registers: the x87 unit keeps 80-bit intermediates, and the gamma formula must
# round its quotient, power and product to double each (255 * (1 / 255.0) is 1, not 0.999...).
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
