/*
 * Finds the running executable through the /proc/self/exe link and replaces the process image with
 * execv.
 */
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/program_file.h"

namespace quellarn {

std::filesystem::path runningProgramFile() {
  std::error_code failed;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::filesystem::path() : file;
}

std::string replaceRunningProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execv finds the end of the list by this null pointer.
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  // Reached only when execv fails, since on success it does not return.
  return std::generic_category().message(errno);
}

}  // namespace quellarn
