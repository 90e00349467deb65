# The web edition: Debian's emscripten, GMP and MPFR built with it into
# VOLTESSA_WEB_DEPS (scripts/web-build.sh), and web/compat for what
# emscripten 3.1.6 lacks: std::bit_cast, and ICU, whose CLDR decimal
# separators come from Intl there. The core's sources build unchanged.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(VOLTESSA_WEB_DEPS "" CACHE PATH "Prefix of GMP and MPFR built with emscripten")
# try_compile reads this file again and needs the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOLTESSA_WEB_DEPS)
get_filename_component(voltessa_compat ${CMAKE_CURRENT_LIST_DIR}/../../web/compat ABSOLUTE)
# The core throws its conversion errors and catches them: exceptions on.
set(CMAKE_CXX_FLAGS_INIT "-isystem ${voltessa_compat} -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# pkg-config sees the two libraries and ICU's stand-in, nothing of the host.
set(ENV{PKG_CONFIG_LIBDIR} "${VOLTESSA_WEB_DEPS}/lib/pkgconfig:${voltessa_compat}/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH ${VOLTESSA_WEB_DEPS})
