# mipsel (32-bit MIPS, little-endian, no unsigned __int128) with Debian's
# cross compiler, run under qemu.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mipsel.cmake, or scripts/cross-test.sh mipsel.
set(CMAKE_SYSTEM_PROCESSOR mips)
set(VOLTESSA_CROSS_TRIPLET mipsel-linux-gnu)
set(VOLTESSA_MULTIARCH mipsel-linux-gnu)
set(VOLTESSA_QEMU_NAME qemu-mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
