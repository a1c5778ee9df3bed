# Stands in for the NDK's build/cmake/android.toolchain.cmake in the Gradle build's test: what
# the game's CMake sees of it. ANDROID is set, the ABI and platform come from Gradle's
# arguments, and libraries, headers and packages are searched only inside the find root, which
# starts at the NDK's sysroot (here a folder the test made: STANDIN_NDK_SYSROOT). The compiler is
# the machine's own, so the library is built for this machine's ABI.
set(ANDROID TRUE)
# The checks CMake compiles while it configures see the same (as the NDK's toolchain passes it).
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ANDROID_ABI)
if(NOT ANDROID_ABI)
  message(FATAL_ERROR "Gradle names the ABI (-DANDROID_ABI)")
endif()
if(NOT DEFINED ENV{STANDIN_NDK_SYSROOT})
  message(FATAL_ERROR "STANDIN_NDK_SYSROOT names the stand-in's sysroot")
endif()
set(CMAKE_FIND_ROOT_PATH $ENV{STANDIN_NDK_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
