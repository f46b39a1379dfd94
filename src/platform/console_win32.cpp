/*
 * Opens the parent's console for whichever of standard output and standard error has no handle
 * yet.
 */
#include <windows.h>

#include <cstdio>

#include "platform/console.h"

namespace quellarn {
namespace {

bool leadsSomewhere(DWORD stream) {
  const HANDLE handle = ::GetStdHandle(stream);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void useStartingConsole() {
  // Both handles are looked at before attaching, because attaching a console can change them.
  const bool output = leadsSomewhere(STD_OUTPUT_HANDLE);
  const bool errors = leadsSomewhere(STD_ERROR_HANDLE);
  if ((output && errors) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!output) std::freopen("CONOUT$", "w", stdout);
  if (!errors) std::freopen("CONOUT$", "w", stderr);
}

}  // namespace quellarn
