#pragma once
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quellarn::testing {

// The Windows path of a file of the building machine, on Wine's drive Z:.
std::filesystem::path onDriveZ(const std::filesystem::path& file);

// A program started by a test on the test's console, its standard output and error into one pipe that a thread of
// the test reads, so that the program never waits on a full pipe. Ended at once if it still runs when this goes.
class WindowsChild {
 public:
  // `arguments` begin with the name the program is shown under.
  WindowsChild(const std::filesystem::path& program, const std::vector<std::wstring>& arguments);
  ~WindowsChild();
  WindowsChild(const WindowsChild&) = delete;
  WindowsChild& operator=(const WindowsChild&) = delete;

  bool started() const { return process_ != nullptr; }
  // Its exit code once it has ended within `patience`; none while it runs.
  std::optional<DWORD> wait(std::chrono::milliseconds patience);
  // What it has written so far.
  std::string output();

 private:
  void read(HANDLE pipe);

  HANDLE process_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::string output_;
};

}  // namespace quellarn::testing
