#pragma once
#include <filesystem>
#include <functional>
#include <ostream>

namespace quellarn {

// What runs as the service: given the settings file a service reads, returns the exit code.
using ServiceProgram = std::function<int(const std::filesystem::path& settingsFile)>;

// Runs `program` as the service that the system's service manager has started this process for: reported running
// while it runs, stopped with its exit code once it has returned. The manager's Stop and Shut-down ask the loop that
// takes the end requests (CloseOnEndRequest) to close. A service of Windows runs as LocalSystem, which has no
// operator's application data, so its settings are the machine's: %ProgramData%\quellarn\quellarn.ini. It has no
// console either: while `program` runs, each line written to std::cerr is an event of the Application log, source
// "Quellarn". Returns the exit code; 2 with the reason on `errors` where there is no such manager or it did not
// start this process.
int runAsSystemService(const ServiceProgram& program, std::ostream& errors);

}  // namespace quellarn
