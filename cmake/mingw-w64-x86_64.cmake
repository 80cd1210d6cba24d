# Cross-builds the 64-bit Windows program with Debian's MinGW-w64 (the posix
# thread model) against the static wxMSW that scripts/build-wxmsw installs.
#
#   cmake --preset windows -DVELTRANE_WXMSW_PREFIX=$(scripts/build-wxmsw)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# The toolchain file is read again for every try_compile, where only the
# variables listed here are passed on.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTRANE_WXMSW_PREFIX)
if(NOT VELTRANE_WXMSW_PREFIX AND DEFINED ENV{VELTRANE_WXMSW_PREFIX})
    set(VELTRANE_WXMSW_PREFIX $ENV{VELTRANE_WXMSW_PREFIX})
endif()
if(NOT VELTRANE_WXMSW_PREFIX)
    message(FATAL_ERROR "VELTRANE_WXMSW_PREFIX must name the wxMSW prefix that "
                        "scripts/build-wxmsw prints")
endif()
set(VELTRANE_WXMSW_PREFIX ${VELTRANE_WXMSW_PREFIX} CACHE PATH "Prefix of the static wxMSW")

# Libraries and headers come from the MinGW sysroot and the toolkit only; the
# tools that run during the build (wx-config among them) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} ${VELTRANE_WXMSW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(wxWidgets_CONFIG_EXECUTABLE ${VELTRANE_WXMSW_PREFIX}/bin/wx-config)
set(wxWidgets_CONFIG_OPTIONS --static=yes)

# No DLL beyond those Windows ships: the C++ runtime, libgcc and winpthreads
# are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
