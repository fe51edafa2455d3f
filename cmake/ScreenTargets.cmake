# Target helpers of the main program's folders: a folder's screens with their
# offscreen tests, the pictures of screens in a real X window, the benchmarks,
# and the entry forms' record models and screens. Paths are read from the
# calling folder.

set(OSTRAND_FOUNDATION_TESTS ${CMAKE_SOURCE_DIR}/main_program/foundation/tests)

# ostrand_gui_test(<name> SOURCES ... [LINKS ...] [INCLUDES ...] [DEMO_ROOT | DEMO_SITES])
# A GoogleTest program of screens, run offscreen (label gui) by the GUI test
# main with the watchdog that closes a modal left open.
function(ostrand_gui_test name)
  cmake_parse_arguments(ARG "DEMO_ROOT;DEMO_SITES" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  set(demo)
  foreach(flag DEMO_ROOT DEMO_SITES)
    if(ARG_${flag})
      list(APPEND demo ${flag})
    endif()
  endforeach()
  tz_test(${name} ${demo}
    SOURCES ${ARG_SOURCES} ${OSTRAND_FOUNDATION_TESTS}/GuiTestMain.cpp
      ${OSTRAND_FOUNDATION_TESTS}/ModalWatchdog.cpp
    LINKS ${ARG_LINKS} ostrand_screen_walk Qt6::Test
    LABELS gui)
  if(ARG_INCLUDES)
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  endif()
endfunction()

# ostrand_scaled_gui_tests(<program> FILTER <gtest filter> SCALES <percent>... [DEMO_ROOT])
# The tests of the GUI test program <program> that FILTER selects, run
# again with the program scaled as a desktop's scaling sets it
# (QT_SCALE_FACTOR), once at each scale: CTest entries named after the test
# with " at <percent>%".
function(ostrand_scaled_gui_tests program)
  cmake_parse_arguments(ARG "DEMO_ROOT" "FILTER" "SCALES" ${ARGN})
  set(demo)
  if(ARG_DEMO_ROOT)
    set(demo FIXTURES_REQUIRED demo_root ENVIRONMENT_MODIFICATION "TZ_DEMO_ROOT=set:${TZ_DEMO_ROOT}")
  endif()
  foreach(percent IN LISTS ARG_SCALES)
    math(EXPR whole "${percent} / 100")
    math(EXPR part "${percent} % 100")
    if(part LESS 10)
      set(part 0${part})
    endif()
    # The build folder is compiled in: TZ_BIN_DIR need not be set.
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST TEST_FILTER ${ARG_FILTER}
      TEST_SUFFIX " at ${percent}%"
      PROPERTIES LABELS gui ENVIRONMENT "QT_SCALE_FACTOR=${whole}.${part}" ${demo})
  endforeach()
endfunction()

# ostrand_screen_library(<name> LINKS ...
#   [TESTS <program> [TEST_SOURCES ...] [TEST_LINKS ...] [TEST_INCLUDES ...] [DEMO_ROOT]])
# A folder's screens from src/ (seen by the library alone) with their headers
# in include/<folder>/, and with TESTS the offscreen test program of
# tests/*Test.cpp and TEST_SOURCES.
function(ostrand_screen_library name)
  cmake_parse_arguments(ARG "DEMO_ROOT" "TESTS"
    "LINKS;TEST_SOURCES;TEST_LINKS;TEST_INCLUDES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS src/*.cpp src/*.h include/*/*.h)
  tz_static_library(${name}
    SOURCES ${sources}
    LINKS ${ARG_LINKS} Qt6::Widgets
    INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_include_directories(${name} PRIVATE src)
  if(NOT ARG_TESTS)
    return()
  endif()
  set(demo_root)
  if(ARG_DEMO_ROOT)
    set(demo_root DEMO_ROOT)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS tests/*Test.cpp)
  ostrand_gui_test(${ARG_TESTS} ${demo_root}
    SOURCES ${tests} ${ARG_TEST_SOURCES}
    LINKS ${name} ${ARG_TEST_LINKS}
    INCLUDES ${ARG_TEST_INCLUDES})
endfunction()

# ostrand_window_test_properties(<test> [<property> <value>]...)
# What every test in a real X window has (label xvfb) besides the properties
# given. Each starts its X servers with `xvfb-run -a -n
# "$TZ_XVFB_SERVER_NUM"`: xvfb-run takes the first free display from that
# number on, and two taking one number at once would race, so every test
# counts from numbers of its own, ten apart. They run three at a time, in
# lanes, beside the other tests: several of them load the computer on
# purpose.
set_property(GLOBAL PROPERTY TZ_WINDOW_TEST_COUNT 0)
function(ostrand_window_test_properties name)
  get_property(count GLOBAL PROPERTY TZ_WINDOW_TEST_COUNT)
  math(EXPR server "100 + 10 * ${count}")
  math(EXPR lane "${count} % 3")
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY TZ_WINDOW_TEST_COUNT ${count})
  set_tests_properties(${name} PROPERTIES LABELS xvfb RESOURCE_LOCK xvfb_lane_${lane}
    ENVIRONMENT_MODIFICATION "TZ_XVFB_SERVER_NUM=set:${server}" ${ARGN})
endfunction()

# ostrand_xvfb_test(<name> SCRIPT <script> [ROOT <installation>] [ARGS ...])
# The test (label xvfb) that runs <script> <installation> ARGS, which
# starts its program under xvfb-run, on the demo installation (or ROOT);
# none without the tests in a real X window. The pictures it keeps for a
# look go to the folder the environment variable TZ_PICTURES names,
# pictures/<name> in the build folder.
function(ostrand_xvfb_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;ROOT" "ARGS" ${ARGN})
  if(NOT TZ_WINDOW_TESTS)
    return()
  endif()
  if(NOT ARG_ROOT)
    set(ARG_ROOT ${TZ_DEMO_ROOT})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SCRIPT} ${ARG_ROOT} ${ARG_ARGS})
  ostrand_window_test_properties(${name} TIMEOUT 120 FIXTURES_REQUIRED demo_root
    ENVIRONMENT "TZ_PICTURES=${CMAKE_BINARY_DIR}/pictures/${name}")
endfunction()

# ostrand_screenshots(<tool> SOURCES ... LINKS ... TEST <name> SCRIPT <script>
#   [INCLUDES ...] [ROOT <installation>] [ARGS ...])
# A tool that takes pictures of screens in a real X window, and the
# ostrand_xvfb_test <name> that runs it through <script> on the demo
# installation (or ROOT), with ARGS after the tool; neither without the
# tests in a real X window.
function(ostrand_screenshots tool)
  if(NOT TZ_WINDOW_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TEST;SCRIPT;ROOT" "SOURCES;LINKS;INCLUDES;ARGS" ${ARGN})
  add_executable(${tool} ${ARG_SOURCES} ${OSTRAND_FOUNDATION_TESTS}/ScreenshotSession.cpp)
  target_include_directories(${tool} PRIVATE ${OSTRAND_FOUNDATION_TESTS} ${ARG_INCLUDES})
  target_link_libraries(${tool} PRIVATE ${ARG_LINKS} Qt6::Test)
  ostrand_xvfb_test(${ARG_TEST} SCRIPT ${ARG_SCRIPT} ROOT ${ARG_ROOT}
    ARGS $<TARGET_FILE:${tool}> ${ARG_ARGS})
endfunction()

# ostrand_bench(<name> SOURCES ... LINKS ... [INCLUDES ...])
# A benchmark program, built with WITH_BENCHMARKS and run by hand, not by
# ctest. It finds the built deliverables and the sources as the tests do.
function(ostrand_bench name)
  if(NOT WITH_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;INCLUDES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${TZ_BIN_DIR}")
  target_compile_definitions(${name} PRIVATE TZ_SOURCE_DIR_PATH="${CMAKE_SOURCE_DIR}")
endfunction()

# ostrand_form_model(<form> [LINKS ...])
# An entry form's record model without widgets, ostrand_<form>_model from
# src/ with its headers in include/, on the entry core; and its tests
# ostrand_<form>_model_tests from tests/. It builds with the program's
# Qt-free parts, so that the sanitizer build runs the tests.
function(ostrand_form_model form)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  set(name ostrand_${form}_model)
  file(GLOB sources CONFIGURE_DEPENDS src/*.cpp)
  tz_static_library(${name}
    SOURCES ${sources}
    LINKS ostrand_entry_core ${ARG_LINKS} ostrand_state tz_survey_records
    INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/include)
  file(GLOB tests CONFIGURE_DEPENDS tests/*.cpp)
  tz_test(${name}_tests SOURCES ${tests} LINKS ${name})
endfunction()

# ostrand_entry_screen(<form> FIXTURE <source>)
# An entry form's screen, ostrand_entry_screens_<form>, on the form's model
# and the entry screens' common parts; its offscreen tests
# ostrand_<form>_screen_tests on the demo installation, with the fixture
# that opens the screen; and <form>_screenshots, its pictures in a real X
# window (test <form>_xvfb_screenshots).
function(ostrand_entry_screen form)
  cmake_parse_arguments(ARG "" "FIXTURE" "" ${ARGN})
  set(name ostrand_entry_screens_${form})
  set(common ${CMAKE_CURRENT_SOURCE_DIR}/../common/tests)
  ostrand_screen_library(${name}
    LINKS ostrand_entry_screens_common ostrand_${form}_model ostrand_checks ostrand_foundation
      ostrand_grid
    TESTS ostrand_${form}_screen_tests DEMO_ROOT
    TEST_SOURCES ${ARG_FIXTURE} ${OSTRAND_FOUNDATION_TESTS}/ScreenshotSession.cpp
    TEST_LINKS ostrand_navigation
    TEST_INCLUDES src tests model/tests ${common} ${OSTRAND_FOUNDATION_TESTS})
  ostrand_screenshots(${form}_screenshots
    SOURCES tests/ScreenshotTool.cpp ${common}/EntryScreenshots.cpp
    INCLUDES ${common}
    LINKS ${name} ostrand_navigation
    TEST ${form}_xvfb_screenshots SCRIPT tests/xvfb-screenshots.sh)
endfunction()
