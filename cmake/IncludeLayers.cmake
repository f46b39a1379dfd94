# Fails when a folder of the sources includes a folder above it, or one beside it on its own layer.
# cmake -DSOURCE_DIR=<the src folder> -P IncludeLayers.cmake
#
# Lowest first. modbus and serial sit side by side and neither includes the other: the request sender writes through
# the port handle of platform, the receiver thread hands its bytes to whoever wires it. traffic reads what modbus and
# serial put on and take off the line, beside access, which needs nothing of it. The Qt window and the simulator are
# front ends of their own, and so is quellarn itself, the unattended mode.
set(layers "platform" "modbus serial" "access traffic" "exchange" "window" "gui sim headless")

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "No source folder: ${SOURCE_DIR}")
endif()

set(rank 0)
foreach(layer IN LISTS layers)
  string(REPLACE " " ";" folders "${layer}")
  foreach(folder IN LISTS folders)
    set(rank_${folder} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

set(violations "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "No sources in ${SOURCE_DIR}")
endif()
list(SORT sources)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" from "${source}")
  if(NOT DEFINED rank_${from})
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+" to "${included}")
    if(to STREQUAL from OR NOT DEFINED rank_${to})
      continue()
    endif()
    if(NOT rank_${to} LESS rank_${from})
      list(APPEND violations "${source}: ${from} includes ${included}")
    endif()
  endforeach()
endforeach()

if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " listing)
  message(FATAL_ERROR "${count} includes against the layers:\n  ${listing}")
endif()
