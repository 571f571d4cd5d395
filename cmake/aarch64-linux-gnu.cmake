# Cross build for 64-bit ARM (aarch64) Linux with Debian's
# aarch64-linux-gnu compiler; CTest runs the results under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(nlogic_cross_triple aarch64-linux-gnu)
set(nlogic_cross_qemu qemu-aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
