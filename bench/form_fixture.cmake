# The window on the deterministic platform as the tests build it (tests/support), without the test framework:
# shared by the benchmarks and the fuzz targets, with the started window of bench/started_form.h.
function(quellarn_add_form_fixture name)
  add_library(${name} STATIC
    ${PROJECT_SOURCE_DIR}/tests/support/form_fixture.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/recording_port.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/manual_platform.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/manual_wall_clock.cpp)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PUBLIC quellarn_core quellarn_hex_text)
  quellarn_target_defaults(${name})
endfunction()
