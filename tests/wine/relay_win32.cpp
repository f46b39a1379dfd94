// Runs the program named first in its place with the arguments after it, as quellarn.exe runs its window program.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/program_file.h"

int main(int argc, char* argv[]) {
  if (argc < 2) return 2;
  const std::string failure = quellarn::replaceRunningProgram(argv[1], std::vector<std::string>(argv + 1, argv + argc));
  std::fprintf(stderr, "relay: %s\n", failure.c_str());
  return 3;
}
