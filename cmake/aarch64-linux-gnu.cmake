# A build for 64-bit ARM (a phone's arm64-v8a) with Debian's cross compiler, run under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PELINDRA_TRIPLE aarch64-linux-gnu)
set(PELINDRA_QEMU qemu-aarch64-static)
include(${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake)
