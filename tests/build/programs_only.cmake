# Configures the project afresh with -DBUILD_TESTING=OFF, as an install does, with GoogleTest out of reach, and
# checks that the programs are there and no test program is.
# Run with -DSOURCE_DIR=... -DBINARY_DIR=... -DGENERATOR=... -DGUI=ON|OFF.
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
          -DBUILD_TESTING=OFF -DQUELLARN_GUI=${GUI} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring without the tests failed:\n${output}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BINARY_DIR}" --target help
                RESULT_VARIABLE listed OUTPUT_VARIABLE targets ERROR_VARIABLE targets)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "cannot list the targets:\n${targets}")
endif()
# quellarn needs no window toolkit: without it, it is still built, for the unattended mode.
set(programs quellarn_core quellarn)
if(GUI)
  list(APPEND programs quellarn-window quellarn-sim)
endif()
foreach(program IN LISTS programs)
  if(NOT targets MATCHES "(^|[ \n])${program}(\n|$| )")
    message(FATAL_ERROR "no target ${program} in:\n${targets}")
  endif()
endforeach()
if(targets MATCHES "[a-z_]+_test")
  message(FATAL_ERROR "a test program is built all the same: ${CMAKE_MATCH_0}")
endif()
file(REMOVE_RECURSE "${BINARY_DIR}")
