# GoogleTest for the build: Debian's package, or, for a cross build (no GoogleTest is packaged for the target),
# built here from Debian's sources, once.
function(quellarn_find_googletest)
  if(TARGET GTest::gtest)
    return()
  endif()
  if(CMAKE_CROSSCOMPILING)
    set(QUELLARN_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for a cross build")
    set(INSTALL_GTEST OFF)
    add_subdirectory(${QUELLARN_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  else()
    find_package(GTest REQUIRED)
  endif()
endfunction()
