# 64-bit Windows with Debian's MinGW-w64 cross compiler (the posix-threads
# variant, whose libstdc++ has std::thread and std::mutex), and wine to run
# what was built. GMP, MPFR and Qt for Windows come from Debian's source
# packages, built by scripts/windows-build.sh into prefixes named by
# VOLTESSA_WIN_DEPS (a list); Qt's own build uses this file too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(voltessa_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${voltessa_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${voltessa_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${voltessa_triplet}-windres)
set(CMAKE_AR ${voltessa_triplet}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${voltessa_triplet}-ranlib CACHE FILEPATH "")

set(VOLTESSA_WIN_DEPS "" CACHE STRING "Prefixes of GMP, MPFR and Qt built for Windows")
# try_compile reads this file again and needs the prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOLTESSA_WIN_DEPS)

# Headers, libraries and CMake packages from the compiler's own tree and
# the prefixes; programs (moc, pkg-config) are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${voltessa_triplet} ${VOLTESSA_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the prefixes' .pc files and ICU's stand-in (Windows has
# no ICU; see calc/CMakeLists.txt), nothing of the host.
get_filename_component(voltessa_compat ${CMAKE_CURRENT_LIST_DIR}/../../web/compat ABSOLUTE)
set(voltessa_pc "${voltessa_compat}/pkgconfig:")
foreach(prefix IN LISTS VOLTESSA_WIN_DEPS)
  string(APPEND voltessa_pc "${prefix}/lib/pkgconfig:")
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} "${voltessa_pc}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Programs take the C++ runtime (libstdc++, libgcc, winpthread) from its
# DLLs, as Qt's DLLs do, so that the desktop program and Qt share one
# libstdc++ (voltessa-calc.exe, which stands alone, links it in instead).
# Tests run under wine (scripts/wine-run.sh finds those DLLs), in a prefix
# of the build's own, so that a fresh clone needs no prior setup.
get_filename_component(voltessa_wine_run ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run.sh
                       ABSOLUTE)
# wine's user locale follows its own locale variables: C.UTF-8 makes it
# en-US (separator ".") whatever the build machine's, and lets wine read
# the tests' UTF-8 arguments.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env --unset=LC_ALL --unset=LC_NUMERIC LANG=C.UTF-8
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" ${voltessa_wine_run})
