# armhf (32-bit ARM, hard float) with Debian's cross compiler, run under qemu.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armhf.cmake, or scripts/cross-test.sh armhf.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VOLTESSA_CROSS_TRIPLET arm-linux-gnueabihf)
set(VOLTESSA_MULTIARCH arm-linux-gnueabihf)
set(VOLTESSA_QEMU_NAME qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
