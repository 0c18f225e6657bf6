# SPDX-License-Identifier: GPL-3.0-or-later
# orb_add_test(NAME SOURCES src... LIBS lib... [LABELS l...] [X11] [DBUS])
# A QtTest executable registered with CTest. Tests run on Qt's offscreen platform unless
# X11 is given; those run under their own Xvfb server (xvfb-run -a picks a free display).
# orb_add_scaled_test(NAME TARGET FACTOR WxH [LABELS l...]) runs an X11 test's executable once
# more, on a WxH screen with the whole program scaled by FACTOR (QT_SCALE_FACTOR), as on a
# high-density screen.
# The shared test helpers of tests/support are on every test's include path.
# DBUS runs the test on a session bus of its own (dbus-run-session).
function(orb_add_test name)
  cmake_parse_arguments(T "X11;DBUS" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ORB_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    ORB_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set(command $<TARGET_FILE:${name}>)
  if(T_DBUS)
    set(command dbus-run-session -- ${command})
  endif()
  if(T_X11)
    add_test(NAME ${name}
      COMMAND xvfb-run -a -s "-screen 0 1600x1200x24 -nolisten tcp" ${command})
    set(platform xcb)
    list(APPEND T_LABELS x11)
  else()
    add_test(NAME ${name} COMMAND ${command})
    set(platform offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};LC_ALL=C.UTF-8"
    LABELS "${T_LABELS}"
    TIMEOUT 300)
endfunction()

function(orb_add_scaled_test name target factor screen)
  cmake_parse_arguments(T "" "" "LABELS" ${ARGN})
  add_test(NAME ${name}
    COMMAND xvfb-run -a -s "-screen 0 ${screen}x24 -nolisten tcp" $<TARGET_FILE:${target}>)
  list(APPEND T_LABELS x11)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;LC_ALL=C.UTF-8;QT_SCALE_FACTOR=${factor}"
    LABELS "${T_LABELS}"
    TIMEOUT 300)
endfunction()
