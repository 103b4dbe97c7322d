# Fails when a reader of files, pages or links shows a message or asks a question itself: readers
# fill a report, and the window tells it. Usage: cmake -DROOT=<checkout> -P quiet_readers.cmake
cmake_minimum_required(VERSION 3.25)
set(readers
  core/commentary_html.cpp
  core/html_results_table.cpp
  core/web_fetch.cpp
  database/hand_history.cpp
  database/lin_reader.cpp
  database/lin_record.cpp
  database/pbn_reader.cpp
  database/pbn_sections.cpp)
foreach(folder IN ITEMS club_results live_results team_results web_pages)
  file(GLOB found RELATIVE "${ROOT}" "${ROOT}/database/${folder}/*.cpp" "${ROOT}/database/${folder}/*.h")
  list(APPEND readers ${found})
endforeach()

set(faults "")
foreach(reader IN LISTS readers)
  if(NOT EXISTS "${ROOT}/${reader}")
    list(APPEND faults "${reader} is listed as a reader but is not there")
    continue()
  endif()
  file(STRINGS "${ROOT}/${reader}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "(^|[^A-Za-z_])(ShowMessage|AskYesNo|TOneMessage|SetMessageSink)[ \t]*[(;a-zA-Z]")
      list(APPEND faults "${reader}:${number}: ${CMAKE_MATCH_2}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "A reader shows a message or asks a question itself instead of filling its report:\n  ${listed}")
endif()
