# armel (32-bit ARM, soft float: every double operation is a call into
# libgcc) with Debian's cross compiler, run under qemu.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armel.cmake, or scripts/cross-test.sh armel.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VOLTESSA_CROSS_TRIPLET arm-linux-gnueabi)
set(VOLTESSA_MULTIARCH arm-linux-gnueabi)
set(VOLTESSA_QEMU_NAME qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
