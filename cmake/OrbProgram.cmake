# SPDX-License-Identifier: GPL-3.0-or-later
# orb_add_player(NAME LIBRARY lib SOURCES src... LIBS lib... HELP page)
# A player program: its windows and bindings in the static library LIBRARY (so tests can build
# the windows themselves), linking LIBS; the executable NAME made of main.cpp, which starts the
# program as the desktop's (orb_desktop); and its help page where the program looks for it,
# <bin>/../share/NAME/help.html.
function(orb_add_player name)
  cmake_parse_arguments(P "" "LIBRARY;HELP" "SOURCES;LIBS" ${ARGN})
  add_library(${P_LIBRARY} STATIC ${P_SOURCES})
  target_include_directories(${P_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${P_LIBRARY} PUBLIC ${P_LIBS})
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${P_LIBRARY} orb_desktop)
  configure_file(${P_HELP} ${CMAKE_BINARY_DIR}/share/${name}/help.html COPYONLY)
endfunction()
