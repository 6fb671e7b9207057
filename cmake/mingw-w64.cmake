# Cross-compiling for Windows with mingw-w64. ZIRRAK_WIN32_ARCH picks the target:
#   i686    32-bit Windows (Debian: g++-mingw-w64-i686-posix), the default
#   x86_64  64-bit Windows (Debian: g++-mingw-w64-x86-64-posix)
set(ZIRRAK_WIN32_ARCH i686 CACHE STRING "Windows target: i686 (32-bit) or x86_64 (64-bit)")
if(ZIRRAK_WIN32_ARCH STREQUAL "i686")
  set(CMAKE_SYSTEM_PROCESSOR x86)
elseif(ZIRRAK_WIN32_ARCH STREQUAL "x86_64")
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
else()
  message(FATAL_ERROR "ZIRRAK_WIN32_ARCH is i686 or x86_64, not '${ZIRRAK_WIN32_ARCH}'")
endif()
# The compiler checks configure projects of their own; they need the choice too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZIRRAK_WIN32_ARCH)
set(CMAKE_SYSTEM_NAME Windows)

set(MINGW_PREFIX ${ZIRRAK_WIN32_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
