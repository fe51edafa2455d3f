# Build options, all in one place.
option(WITH_ASAN "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(WITH_FUZZERS "Build the libFuzzer targets (needs clang)" OFF)
option(WITH_GUI "Build the Qt program and its tests" ON)
option(WITH_BENCHMARKS "Build the benchmark programs" ON)
option(WITH_WINDOW_TESTS "Build the tests in a real X window and the tools they run" ON)
option(WITH_FULL_DEBUG_INFO "Full debug information in Debug and RelWithDebInfo builds" OFF)

# The tests in a real X window start their programs under xvfb-run: none
# are built where it is missing.
set(TZ_WINDOW_TESTS OFF)
if(WITH_WINDOW_TESTS)
  find_program(XVFB_RUN xvfb-run)
  if(XVFB_RUN)
    set(TZ_WINDOW_TESTS ON)
  endif()
endif()

# lld links the many test programs several times faster than the default
# linker; any linker does where it is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TZ_HAVE_LLD)
if(TZ_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_options(-Wall -Wextra)
# Line tables are all a backtrace needs (every frame's function, file and
# line, from gdb, the sanitizers or a crash); full debug information, with
# variables and types, takes a fifth more compile time and several times the
# disk. -DWITH_FULL_DEBUG_INFO=ON gives it back for a debugging session.
if(NOT WITH_FULL_DEBUG_INFO)
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
endif()
# Warnings stop the builds developers and CI make (Debug and the sanitizer
# build), not the optimised ones users make with compilers not tried here.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" OR WITH_ASAN)
  add_compile_options(-Werror)
endif()
# Floating point one operation at a time: rules compare results such as
# 222.00000000000003 > 222 exactly as the original arithmetic produced them.
add_compile_options(-ffp-contract=off)

if(WITH_ASAN)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Shared libraries link with --no-undefined: take the sanitizer runtime
    # as a shared library too.
    add_link_options(-shared-libasan)
  endif()
endif()

if(WITH_FUZZERS AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "WITH_FUZZERS needs clang (CXX=clang++)")
endif()
