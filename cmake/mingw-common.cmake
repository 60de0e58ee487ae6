# Shared by both mingw toolchain files; QUELVANE_MINGW_TRIPLE names the target. GoogleTest needs the
# posix thread model for std::mutex; -static links its winpthread into each exe.
set(CMAKE_C_COMPILER ${QUELVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUELVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUELVANE_MINGW_TRIPLE}-windres)
set(QUELVANE_OBJDUMP ${QUELVANE_MINGW_TRIPLE}-objdump)
set(CMAKE_FIND_ROOT_PATH /usr/${QUELVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# CTest runs the Windows test programs through Wine, in the prefix and display the test command set up.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-emulator)
