#include "platform/log_storage.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/regular_file.h"

namespace quellarn {
namespace {

std::string systemText(int error) { return std::generic_category().message(error); }

// A short write without errno set still means the bytes did not go out.
std::optional<std::string> writeAll(std::FILE* file, std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0) return std::nullopt;
  return systemText(errno != 0 ? errno : EIO);
}

class FileAppendStream final : public AppendStream {
 public:
  FileAppendStream(FileHandle file, std::string path, std::uint64_t size)
      : file_(std::move(file)), path_(std::move(path)), size_(size) {
    // Unbuffered, each write is one system call of whole lines: a program killed between two leaves no half line.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  }

  std::optional<std::string> write(std::string_view text) override {
    auto failure = writeAll(file_.get(), text);
    if (!failure) {
      size_ += text.size();
      return std::nullopt;
    }
    // A full disk takes part of the text; cut it off, so that the file still ends at the end of a line.
    std::error_code ignored;
    std::filesystem::resize_file(path_, size_, ignored);
    return failure;
  }

 private:
  FileHandle file_;
  std::string path_;
  std::uint64_t size_;
};

}  // namespace

LogStorage::Opened SystemLogStorage::openForAppend(const std::string& path) {
  RegularFile opened = openRegularFile(path, FileAccess::Append, FinalLink::Followed);
  if (!opened.file) return {nullptr, 0, opened.failure};
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {nullptr, 0, error.message()};
  return {std::make_unique<FileAppendStream>(std::move(opened.file), path, size), size, {}};
}

std::optional<std::string> SystemLogStorage::move(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  if (error) return error.message();
  return std::nullopt;
}

std::optional<std::string> SystemLogStorage::replace(const std::string& path, std::string_view text) {
  const std::string beside = path + ".tmp";
  auto failed = [&](std::string why) {
    std::error_code ignored;
    std::filesystem::remove(beside, ignored);
    return std::optional<std::string>(std::move(why));
  };
  RegularFile opened = openRegularFile(beside, FileAccess::Write, FinalLink::Refused);
  if (!opened.file) return opened.failure;
  if (auto failure = writeAll(opened.file.get(), text)) return failed(*failure);
  if (std::fclose(opened.file.release()) != 0) return failed(systemText(errno));
  if (auto failure = move(beside, path)) return failed(*failure);
  return std::nullopt;
}

}  // namespace quellarn
