#pragma once
// What the simulator's answers say, taken apart for the checks of the end-to-end tests.
#include <set>
#include <string>
#include <vector>

namespace quellarn::e2e {

// The coils that "ok coils 1=on 2=off ..." reports on.
std::set<int> coilsOn(const std::string& answer);

struct SiteExport {
  std::vector<std::string> rows;  // "worker cubicle line" per exported row, in file order
  std::string alarmFile;          // the bytes of poplach.txt as shown, "missing" when absent
};

// The answer lines of "exported", its "ok rows=N poplach=X" last.
SiteExport siteExportOf(const std::vector<std::string>& lines);

struct Frame {
  std::string direction;  // "rx": the master's request, "tx": the slave's reply
  std::string meaning;    // "read reg 4 -> 1 (no card)", "coil 1 on", ...
  std::string hex;        // "01 03 00 04 00 01 00 00 00 47 0D"
};

// The answer lines of "log": one "frame\t<seconds>\t<rx|tx>\t<hex>\t<meaning>" each, "ok frames=N" last.
std::vector<Frame> framesOf(const std::vector<std::string>& lines);

// How many requests of the master the simulator logged with a meaning that starts with `meaning`.
int requestsStartingWith(const std::vector<Frame>& frames, const std::string& meaning);

}  // namespace quellarn::e2e
