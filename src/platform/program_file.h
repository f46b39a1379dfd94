#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace quellarn {

// The file of the running program, to find the programs installed beside it; empty when the system does not say.
std::filesystem::path runningProgramFile();

// Runs `program` in place of the running one with `arguments` (the first being the name it is shown under): in the
// same process where the system can, else as a child on the same standard handles whose exit code this process ends
// with. Returns only when that could not be done, with the reason.
std::string replaceRunningProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace quellarn
