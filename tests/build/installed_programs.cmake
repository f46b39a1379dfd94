# Installs the built tree under a prefix given only at install time, as the README's quick install does, and checks
# what lands there: quellarn, the window program it runs, and the service unit that names quellarn where it now lies.
# With the window program installed, quellarn shows the window from there (rendered without a screen).
# Run with -DBINARY_DIR=... -DPREFIX=... -DGUI=ON|OFF.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "the install failed:\n${output}")
endif()

set(unit "${PREFIX}/lib/systemd/system/quellarn.service")
foreach(file "${PREFIX}/bin/quellarn" "${unit}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS "${unit}" exec REGEX "^ExecStart=")
if(NOT exec STREQUAL "ExecStart=${PREFIX}/bin/quellarn --headless")
  message(FATAL_ERROR "the unit runs '${exec}'")
endif()
foreach(line "Type=simple" "Restart=on-failure")
  file(STRINGS "${unit}" found REGEX "^${line}$")
  if(NOT found)
    message(FATAL_ERROR "the unit lacks ${line}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/quellarn" --version OUTPUT_VARIABLE version RESULT_VARIABLE ran)
if(NOT ran EQUAL 0 OR NOT version MATCHES "^quellarn [0-9.]+\n$")
  message(FATAL_ERROR "the installed quellarn --version gave ${ran}: ${version}")
endif()

if(GUI)
  set(scratch "${PREFIX}/scratch")
  file(MAKE_DIRECTORY "${scratch}/config" "${scratch}/runtime")
  file(CHMOD "${scratch}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env XDG_CONFIG_HOME=${scratch}/config XDG_RUNTIME_DIR=${scratch}/runtime
            QT_QPA_PLATFORM=offscreen "${PREFIX}/bin/quellarn" --screenshot "${scratch}/window.png"
    RESULT_VARIABLE shown OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT shown EQUAL 0 OR NOT EXISTS "${scratch}/window.png")
    message(FATAL_ERROR "the installed quellarn showed no window (${shown}):\n${errors}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
