# The part shared by the Linux cross toolchain files: Debian's cross
# compiler for nlogic_cross_triple, its sysroot, and qemu-user to run what
# it builds.  Executables are linked statically, so qemu needs no sysroot.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${nlogic_cross_triple}-gcc)
set(CMAKE_CXX_COMPILER ${nlogic_cross_triple}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${nlogic_cross_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${nlogic_cross_qemu})
