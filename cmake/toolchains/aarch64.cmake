# aarch64 (64-bit little-endian) with Debian's cross compiler, run under qemu.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64.cmake, or scripts/cross-test.sh aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VOLTESSA_CROSS_TRIPLET aarch64-linux-gnu)
set(VOLTESSA_MULTIARCH aarch64-linux-gnu)
set(VOLTESSA_QEMU_NAME qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
