# Warnings and sanitizers for every target of the project, in one place.
# They are the compilers' options: a Windows resource of the target is compiled without them.
function(quellarn_target_defaults target)
  set(compiled "$<COMPILE_LANGUAGE:C,CXX>")
  target_compile_options(${target} PRIVATE "$<${compiled}:-Wall;-Wextra;-Wpedantic>")
  if(QUELLARN_WERROR)
    target_compile_options(${target} PRIVATE "$<${compiled}:-Werror>")
  endif()
  if(QUELLARN_SANITIZE)
    target_compile_options(${target} PRIVATE
      "$<${compiled}:-fsanitize=${QUELLARN_SANITIZE};-fno-omit-frame-pointer;-fno-sanitize-recover=all>")
    target_link_options(${target} PRIVATE -fsanitize=${QUELLARN_SANITIZE})
  endif()
endfunction()

# One test executable from the given sources, registered with CTest.
# LABELS threaded marks tests that exercise real threads (they also run under ThreadSanitizer).
function(quellarn_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  quellarn_target_defaults(${name})
  target_link_libraries(${name} PRIVATE quellarn_core quellarn_testing GTest::gtest_main ${ARG_LIBS})
  if(CMAKE_CROSSCOMPILING)
    # Each start of a program under an emulator is slow: one test per program, all its cases in one run.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# Keeps of `variable`'s files those of the system built for: files ending in _win32.cpp (or _win32_test.cpp,
# _win32_threaded_test.cpp) are Windows', those ending in _posix.cpp (and so on) POSIX's.
function(quellarn_files_for_this_system variable)
  set(files ${${variable}})
  if(WIN32)
    list(FILTER files EXCLUDE REGEX "_posix(_threaded_test|_test)?\\.cpp$")
  else()
    list(FILTER files EXCLUDE REGEX "_win32(_threaded_test|_test)?\\.cpp$")
  endif()
  set(${variable} ${files} PARENT_SCOPE)
endfunction()
