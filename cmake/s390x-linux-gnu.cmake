# Cross build for big-endian 64-bit IBM Z (s390x) Linux with Debian's
# s390x-linux-gnu compiler; CTest runs the results under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(nlogic_cross_triple s390x-linux-gnu)
set(nlogic_cross_qemu qemu-s390x)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
