#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>

namespace quellarn {

// A stream's characters as whole lines: each line, without its line end, goes to `sink` once its '\n' has been
// written; a line that has none yet goes when the buffer is destroyed. A flush does not end a line, since std::cerr
// flushes after every insertion. Threads may write at once: each thread's line is gathered apart, so a line comes
// whole whoever else writes meanwhile, and the sink is called by one thread at a time.
class LineSink final : public std::streambuf {
 public:
  using Sink = std::function<void(std::string_view line)>;

  explicit LineSink(Sink sink) : sink_(std::move(sink)) {}
  ~LineSink() override;
  LineSink(const LineSink&) = delete;
  LineSink& operator=(const LineSink&) = delete;

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char_type* characters, std::streamsize count) override;

 private:
  Sink sink_;
  std::mutex mutex_;
  std::map<std::thread::id, std::string> partial_;
};

}  // namespace quellarn
