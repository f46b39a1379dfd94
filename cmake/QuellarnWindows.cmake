# The Windows build made on Linux: its programs run under Wine, in a Wine prefix of the build's own.
if(NOT CMAKE_CROSSCOMPILING)
  return()
endif()

find_program(QUELLARN_WINE NAMES wine64 wine HINTS /usr/lib/wine REQUIRED)
find_program(QUELLARN_WINESERVER NAMES wineserver64 wineserver HINTS /usr/lib/wine REQUIRED)

# The compiler's own runtime DLLs, which every program of this build loads.
function(quellarn_mingw_dll_directory variable dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(directory "${file}" DIRECTORY)
  set(${variable} "${directory}" PARENT_SCOPE)
endfunction()
quellarn_mingw_dll_directory(QUELLARN_MINGW_CXX_DLLS libstdc++-6.dll)
quellarn_mingw_dll_directory(QUELLARN_MINGW_THREAD_DLLS libwinpthread-1.dll)
set(QUELLARN_MINGW_RUNTIME_DLLS
  ${QUELLARN_MINGW_CXX_DLLS}/libstdc++-6.dll
  ${QUELLARN_MINGW_CXX_DLLS}/libgcc_s_seh-1.dll
  ${QUELLARN_MINGW_THREAD_DLLS}/libwinpthread-1.dll)

set(QUELLARN_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "The Wine prefix the build's programs run in")
set(QUELLARN_WINE_PATH "Z:${QUELLARN_MINGW_CXX_DLLS};Z:${QUELLARN_MINGW_THREAD_DLLS}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
