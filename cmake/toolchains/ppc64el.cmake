# ppc64el (64-bit POWER, little-endian; `long double` is IBM double-double)
# with Debian's cross compiler, run under qemu.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/ppc64el.cmake, or scripts/cross-test.sh ppc64el.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(VOLTESSA_CROSS_TRIPLET powerpc64le-linux-gnu)
set(VOLTESSA_MULTIARCH powerpc64le-linux-gnu)
set(VOLTESSA_QEMU_NAME qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
