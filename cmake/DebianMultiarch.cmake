# What a build for another processor with Debian's cross compilers shares: the compilers and
# pkg-config of PELINDRA_TRIPLE, the libraries of Debian's multiarch packages for it
# (/usr/lib/<triple>), and qemu-user to run what it builds (tests, discovery). The toolchain
# files beside it (aarch64-linux-gnu.cmake, arm-linux-gnueabihf.cmake) set the triple.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${PELINDRA_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PELINDRA_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PELINDRA_TRIPLE})
# Debian's pkg-config for the triple reads the triple's .pc files only.
set(PKG_CONFIG_EXECUTABLE ${PELINDRA_TRIPLE}-pkg-config CACHE FILEPATH "")
# The multiarch packages' own loader and libc in /, not the cross packages' copies in
# /usr/<triple>: those two mixed hang or crash any program that starts a thread.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PELINDRA_QEMU} -L /)
# Programs found are the build machine's; libraries, headers and packages the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
