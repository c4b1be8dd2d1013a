# Compiles through ccache when it is installed and no launcher was chosen. Paths under the
# checkout are hashed relative to it and the build folder's path is left out of the hash, so
# another checkout of the same sources (a fresh CI clone) hits the cache too.
if(NOT NA_CCACHE OR CMAKE_CXX_COMPILER_LAUNCHER)
    return()
endif()
find_program(NA_CCACHE_PROGRAM ccache)
find_program(NA_ENV_PROGRAM env)
if(NOT NA_CCACHE_PROGRAM OR NOT NA_ENV_PROGRAM)
    return()
endif()
# Three builds (plain, sanitizers, fuzzers) with debug information take about 2 GB.
set(ccache_launcher
    "${NA_ENV_PROGRAM}" "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" "CCACHE_NOHASHDIR=1"
    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
    "CCACHE_MAXSIZE=6G" "${NA_CCACHE_PROGRAM}")
set(CMAKE_C_COMPILER_LAUNCHER ${ccache_launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${ccache_launcher})
message(STATUS "Compiling through ${NA_CCACHE_PROGRAM}")
