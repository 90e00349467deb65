# s390x (64-bit big-endian) with Debian's cross compiler, run under qemu.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x.cmake, or scripts/cross-test.sh s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(VOLTESSA_CROSS_TRIPLET s390x-linux-gnu)
set(VOLTESSA_MULTIARCH s390x-linux-gnu)
set(VOLTESSA_QEMU_NAME qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
