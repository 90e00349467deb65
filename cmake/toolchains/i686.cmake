# i686 (32-bit x86 with the x87 unit) with Debian's cross compiler, run under qemu.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686.cmake, or scripts/cross-test.sh i686.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VOLTESSA_CROSS_TRIPLET i686-linux-gnu)
set(VOLTESSA_MULTIARCH i386-linux-gnu)
set(VOLTESSA_QEMU_NAME qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
