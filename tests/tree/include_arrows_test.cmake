# The arrows' check on a small tree with wrong includes planted: it fails and names each of them,
# those in a file pasted in, those routed through a test helper or a file of no library (tools/,
# bench/, a new folder) and a room's rule broken in a file its files include among them, and none
# of the includes that keep to the arrows.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_CURRENT_LIST_DIR}/../data/planted_includes
                        -P ${CMAKE_CURRENT_LIST_DIR}/include_arrows.cmake
                RESULT_VARIABLE result ERROR_VARIABLE said)
if(result EQUAL 0)
  message(FATAL_ERROR "the planted includes passed the check")
endif()
foreach(fault IN ITEMS
    "core/planted.h includes \"../database/bridge_file.h\""
    "database/planted.cpp includes \"display/program_options.h\""
    "reports/planted.h includes \"mainwindow/vortanix_window.h\""
    "reports/planted.h includes \"acquisition/bbo_form.h\""
    "tests/acquisition/planted_test.cpp includes \"reports/score_board.h\""
    "mainwindow/dialogs/planted.cpp includes \"mainwindow/window/vortanix_window.h\""
    "reports/extra.inc includes \"mainwindow/window/vortanix_window.h\""
    "tests/planted_helper.h includes \"database/bridge_file.h\" (database/bridge_file.h): core may include only core, reached from tests/core/planted_test.cpp"
    "acquisition/dealer_deck.cpp includes \"acquisition/cust_dealer.h\""
    "mainwindow/window/card_play.cpp includes \"mainwindow/window/vortanix_window.h\""
    "mainwindow/window/table_hands.cpp includes \"mainwindow/window/card_play.h\""
    "mainwindow/common.inc includes \"mainwindow/window/vortanix_window.h\" (mainwindow/window/vortanix_window.h): the window's panels and dialogs lie below it, reached from mainwindow/panels/planted_panel.cpp"
    "acquisition/hand_slots.h includes \"acquisition/cust_dealer.h\" (acquisition/cust_dealer.h): a dealer panel tells the dealer window what happened by its signals only, reached from acquisition/dealer_hands.cpp"
    "tools/planted_tool.h includes \"database/bridge_file.h\" (database/bridge_file.h): core may include only core, reached from core/planted.h"
    "bench/planted_bench.h includes \"mainwindow/vortanix_window.h\" (mainwindow/vortanix_window.h): reports may include only core, database, display, reports, reached from reports/planted.h"
    "shared/window_shortcut.h includes \"mainwindow/window/vortanix_window.h\" (mainwindow/window/vortanix_window.h): the window's panels and dialogs lie below it, reached from mainwindow/panels/planted_panel.cpp"
    "16 includes run against the arrows")
  string(FIND "${said}" "${fault}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name: ${fault}\nIt said:\n${said}")
  endif()
endforeach()
