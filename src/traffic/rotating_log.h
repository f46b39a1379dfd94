#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/log_storage.h"
#include "traffic/trouble_report.h"

namespace quellarn {

// A file of lines that goes on as "<path>.1" when the next line would take it past its limit, so that the disk never
// holds more than the file and one older one; what it held before the first line counts. Lines are held and reach
// the file at flush(). A file that cannot be written is reported once on `diagnostics`: its lines are dropped
// meanwhile (memory stays small however long that lasts), every flush tries again, and the one that succeeds says how
// many were lost.
class RotatingLog {
 public:
  // Past this much held text a line is not held but written at once.
  static constexpr std::size_t kMostHeld = 64 * 1024;

  // `name` says which log it is on standard error: "traffic log".
  RotatingLog(std::string name, std::string path, std::uint64_t maxBytes, LogStorage& storage,
              std::ostream& diagnostics);

  // `line` with its line end.
  void add(std::string_view line);
  void flush();
  bool holdsLines() const { return !held_.empty(); }

 private:
  bool open();
  void rotate();
  void drop(const std::string& failure);
  std::string prefix() const;

  std::string name_;
  std::string path_;
  std::uint64_t maxBytes_;
  LogStorage& storage_;
  std::unique_ptr<AppendStream> stream_;
  // What the file will hold once the held lines are written; known while it is open.
  std::uint64_t size_ = 0;
  std::string held_;
  std::uint64_t heldLines_ = 0;
  std::uint64_t lostLines_ = 0;
  // A rotation that failed is tried again at the next flush, not at every line.
  bool rotationRefused_ = false;
  TroubleReport writing_;
  TroubleReport rotating_;
};

}  // namespace quellarn
