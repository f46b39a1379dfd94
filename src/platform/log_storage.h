#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quellarn {

// A file the program writes at its end.
class AppendStream {
 public:
  virtual ~AppendStream() = default;
  // Hands all of `text` to the system; the reason when it could not ("No space left on device").
  virtual std::optional<std::string> write(std::string_view text) = 0;
};

// What the program's own files for monitoring do to the disk, behind one seam so that a test can fail any step.
class LogStorage {
 public:
  struct Opened {
    std::unique_ptr<AppendStream> stream;  // none when it failed
    std::uint64_t size = 0;                // what the file already held
    std::string failure;
  };

  virtual ~LogStorage() = default;
  // Opens the regular file at `path` to write at its end, making it when it is not there.
  virtual Opened openForAppend(const std::string& path) = 0;
  // Moves `from` to `to`, replacing whatever is there; the reason when it could not.
  virtual std::optional<std::string> move(const std::string& from, const std::string& to) = 0;
  // Gives the file at `path` the whole of `text` at once: written beside it, then moved over it, so a reader finds
  // the old text or the new one and never a part.
  virtual std::optional<std::string> replace(const std::string& path, std::string_view text) = 0;
};

// The disk itself.
class SystemLogStorage final : public LogStorage {
 public:
  Opened openForAppend(const std::string& path) override;
  std::optional<std::string> move(const std::string& from, const std::string& to) override;
  std::optional<std::string> replace(const std::string& path, std::string_view text) override;
};

}  // namespace quellarn
