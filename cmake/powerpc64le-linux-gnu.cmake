# Cross build for little-endian 64-bit POWER (ppc64le) Linux with Debian's
# powerpc64le-linux-gnu compiler; CTest runs the results under qemu-ppc64le.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(nlogic_cross_triple powerpc64le-linux-gnu)
set(nlogic_cross_qemu qemu-ppc64le)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
