# mips64el (64-bit MIPS, little-endian, n64 ABI; `long double` is IEEE
# binary128 in software) with Debian's cross compiler, run under qemu.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mips64el.cmake, or scripts/cross-test.sh mips64el.
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(VOLTESSA_CROSS_TRIPLET mips64el-linux-gnuabi64)
set(VOLTESSA_MULTIARCH mips64el-linux-gnuabi64)
set(VOLTESSA_QEMU_NAME qemu-mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
