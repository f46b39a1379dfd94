#pragma once
#include <ostream>
#include <string>

namespace quellarn {

// A trouble that lasts is said once: its first line goes to `out`, the rest are left out until it has ended.
class TroubleReport {
 public:
  explicit TroubleReport(std::ostream& out) : out_(out) {}

  void trouble(const std::string& line) {
    if (!standing_) out_ << line + '\n';
    standing_ = true;
  }
  bool standing() const { return standing_; }
  // Ends a standing trouble with `line`.
  void end(const std::string& line) {
    if (standing_) out_ << line + '\n';
    standing_ = false;
  }

 private:
  std::ostream& out_;
  bool standing_ = false;
};

}  // namespace quellarn
