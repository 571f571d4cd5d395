# Cross build for 32-bit ARM with hardware floating point (armhf) Linux with Debian's
# arm-linux-gnueabihf compiler; CTest runs the results under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(nlogic_cross_triple arm-linux-gnueabihf)
set(nlogic_cross_qemu qemu-arm)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
