# Fails when ARCHITECTURE.md names a folder that does not exist, or leaves out a top folder or a
# library's subfolder. Usage: cmake -DROOT=<checkout> -P architecture_map.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${ROOT}/ARCHITECTURE.md" map)
string(REGEX MATCHALL "`[a-z_]+(/[a-z_]+)*/`" named "${map}")
list(TRANSFORM named REPLACE "`" "")
list(REMOVE_DUPLICATES named)

set(faults "")
foreach(folder IN LISTS named)
  if(NOT IS_DIRECTORY "${ROOT}/${folder}")
    list(APPEND faults "names ${folder}, which does not exist")
  endif()
endforeach()
# Every folder a newcomer meets first: the top ones (but the build's own and hidden ones) and each
# subfolder of a library.
file(GLOB present LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
foreach(library IN ITEMS core database display reports acquisition mainwindow)
  file(GLOB inside LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/${library}/*")
  list(APPEND present ${inside})
endforeach()
foreach(folder IN LISTS present)
  if(IS_DIRECTORY "${ROOT}/${folder}" AND NOT folder MATCHES "^(build|Testing|\\.)" AND NOT "${folder}/" IN_LIST named)
    list(APPEND faults "does not name ${folder}/")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "ARCHITECTURE.md is out of date:\n  ${listed}")
endif()
