# Shared part of the cross toolchains: Debian's cross compiler for
# VOLTESSA_CROSS_TRIPLET, the target's libraries from its multiarch
# directories (libmpfr-dev:ARCH and the like), and qemu user-mode
# emulation to run what was built. Included by the per-target files.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${VOLTESSA_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VOLTESSA_MULTIARCH})
# On 32-bit ARM (armhf, armel) GCC notes on every std::vector iterator
# argument that its passing changed in GCC 7.1; all of this is built by one
# compiler, so the note is noise.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
  set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
endif()

# pkg-config must see the target's .pc files, never the host's;
# VOLTESSA_CROSS_PKG_CONFIG_PATH adds more of the target's (scripts/cross-test.sh
# makes ICU's there).
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${VOLTESSA_MULTIARCH}/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "${VOLTESSA_CROSS_PKG_CONFIG_PATH}")
# try_compile reads this file again, in the same process and environment.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOLTESSA_CROSS_PKG_CONFIG_PATH)

# Headers and libraries come from the host's own tree (/usr/include,
# /usr/lib/<multiarch>), where multiarch installs the target's copies; build
# tools such as pkg-config stay the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# The target's loader and libraries are the multiarch ones under /lib and
# /usr/lib/<multiarch>, so qemu runs without -L (the cross compiler's
# /usr/<triplet> loader does not match the installed libc6).
find_program(VOLTESSA_QEMU ${VOLTESSA_QEMU_NAME} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VOLTESSA_QEMU})
