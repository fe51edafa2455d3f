# Target helpers shared by every folder.
#
# Deliverables (programs and shared libraries) are built into ${TZ_BIN_DIR},
# the BIN folder of an installation, with RPATH $ORIGIN so that they find each
# other there. Each carries the project's version stamp.

set(TZ_BIN_DIR ${CMAKE_BINARY_DIR}/BIN)
# The demo installation that the test run lays out once (fixture demo_root),
# and the demo sites as `make run` leaves them, the insurer's installation
# with the association's and the prefecture's copies beside it under its
# name with "-association" and "-prefecture" (fixture demo_sites).
set(TZ_DEMO_ROOT ${CMAKE_BINARY_DIR}/demo-fixture/root)
set(TZ_DEMO_SITES ${CMAKE_BINARY_DIR}/demo-sites/root)
set(TZ_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Generates the version stamp source of one target: a small ELF section that
# the platform's version reader finds by name in the file.
function(_tz_version_stamp target)
  set(stamp_src ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_stamp.c)
  set(TZ_V1 ${PROJECT_VERSION_MAJOR})
  set(TZ_V2 ${PROJECT_VERSION_MINOR})
  set(TZ_V3 ${PROJECT_VERSION_PATCH})
  set(TZ_V4 ${PROJECT_VERSION_TWEAK})
  configure_file(${TZ_CMAKE_DIR}/version_stamp.c.in ${stamp_src} @ONLY)
  target_sources(${target} PRIVATE ${stamp_src})
endfunction()

# Every deliverable is also listed in the global property TZ_DELIVERABLES:
# the demo installation takes them all (target demo).
function(_tz_deliverable_properties target)
  set_property(GLOBAL APPEND PROPERTY TZ_DELIVERABLES ${target})
  set_target_properties(${target} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${TZ_BIN_DIR}
    RUNTIME_OUTPUT_DIRECTORY ${TZ_BIN_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  _tz_version_stamp(${target})
endfunction()

# <name>_headers: the include folders of a library, for code that uses its
# headers (record layouts, names) without linking it, such as a fuzz target
# that compiles the sources in. Every library's headers may use the
# platform's.
function(_tz_headers name)
  add_library(${name}_headers INTERFACE)
  target_include_directories(${name}_headers INTERFACE ${ARGN})
  if(NOT name STREQUAL "tz_platform")
    target_link_libraries(${name}_headers INTERFACE tz_platform_headers)
  endif()
endfunction()

# tz_shared_library(<deliverable name>
#   SOURCES ... [LINKS ...] [INCLUDES ...] EXPORTS <file listing the exports>)
# The exports file lists one exported name a line; a linker version script
# made from it keeps every other symbol local, and a test checks the result
# with nm.
function(tz_shared_library name)
  cmake_parse_arguments(ARG "" "EXPORTS" "SOURCES;LINKS;INCLUDES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  _tz_deliverable_properties(${name})
  _tz_headers(${name} ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${name}_headers)
  if(ARG_LINKS)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  endif()
  if(NOT ARG_EXPORTS)
    message(FATAL_ERROR "tz_shared_library(${name}) needs EXPORTS")
  endif()
  set(exports_file ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_EXPORTS})
  set(version_script ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  file(STRINGS ${exports_file} export_names REGEX "^[A-Za-z_][A-Za-z0-9_]*$")
  set(map_text "{\n  global:\n")
  foreach(sym IN LISTS export_names)
    string(APPEND map_text "    ${sym};\n")
  endforeach()
  string(APPEND map_text "  local: *;\n};\n")
  # Written only when its text changes, so that configuring again relinks
  # nothing.
  file(CONFIGURE OUTPUT ${version_script} CONTENT "${map_text}" @ONLY)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${version_script} ${exports_file})
  target_link_options(${name} PRIVATE "-Wl,--version-script=${version_script}" "-Wl,--no-undefined")
  add_test(NAME exports_${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-exports.sh $<TARGET_FILE:${name}> ${exports_file})
  set_tests_properties(exports_${name} PROPERTIES LABELS "lib")
  install(TARGETS ${name} LIBRARY DESTINATION BIN)
endfunction()

# tz_program(<name> SOURCES ... [LINKS ...])
function(tz_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _tz_deliverable_properties(${name})
  if(ARG_LINKS)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION BIN)
endfunction()

# tz_static_library(<name> SOURCES ... [LINKS ...] [INCLUDES ...])
# Position-independent code compiled into each deliverable that uses it, so
# that every library keeps its own copy and its own state.
function(tz_static_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  _tz_headers(${name} ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${name}_headers)
  if(ARG_LINKS)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  endif()
endfunction()

# tz_test(<name> SOURCES ... [LINKS ...] [LABELS ...] [DEMO_ROOT | DEMO_SITES])
# A GoogleTest program; its cases become CTest tests. The label "lib" marks
# tests that build without Qt (the sanitizer run takes those). Tests find the
# built deliverables through the environment variable TZ_BIN_DIR or the
# macro TZ_BIN_DIR_PATH, and the sources through TZ_SOURCE_DIR_PATH. With
# DEMO_ROOT they run after the demo installation is laid out and find it
# through TZ_DEMO_ROOT; with DEMO_SITES after the demo sites, through
# TZ_DEMO_SITES.
function(tz_test name)
  cmake_parse_arguments(ARG "DEMO_ROOT;DEMO_SITES" "" "SOURCES;LINKS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} tz_test_support GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${TZ_BIN_DIR}")
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels lib)
  endif()
  # CMake 3.25 splits a list-valued test property into separate arguments,
  # so each environment property carries one value; both folders are also
  # compiled in.
  target_compile_definitions(${name} PRIVATE
    TZ_SOURCE_DIR_PATH="${CMAKE_SOURCE_DIR}" TZ_BIN_DIR_PATH="${TZ_BIN_DIR}")
  set(properties LABELS "${labels}" ENVIRONMENT "TZ_BIN_DIR=${TZ_BIN_DIR}")
  if(ARG_DEMO_ROOT)
    list(APPEND properties FIXTURES_REQUIRED demo_root
      ENVIRONMENT_MODIFICATION "TZ_DEMO_ROOT=set:${TZ_DEMO_ROOT}")
  elseif(ARG_DEMO_SITES)
    list(APPEND properties FIXTURES_REQUIRED demo_sites
      ENVIRONMENT_MODIFICATION "TZ_DEMO_SITES=set:${TZ_DEMO_SITES}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()
