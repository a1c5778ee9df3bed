# A build for 32-bit ARM (a phone's armeabi-v7a) with Debian's cross compiler, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(PELINDRA_TRIPLE arm-linux-gnueabihf)
set(PELINDRA_QEMU qemu-arm-static)
# GCC notes that passing some structures changed in GCC 7.1: nothing here links code that old.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake)
