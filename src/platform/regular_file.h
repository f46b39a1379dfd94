#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace quellarn {

// How a stream is opened, with the C runtime's meaning of "r", "w" and "a": "w" creates or empties the file, "a"
// creates it and writes at its end.
enum class FileAccess { Read, Write, Append };

// Whether the last component of the path may be a symbolic link. Links further up the path are always followed.
enum class FinalLink { Refused, Followed };

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A binary stream on a regular file, or why there is none.
struct RegularFile {
  FileHandle file;
  std::string failure;  // "No such file or directory", "is a symbolic link", "not a regular file (FIFO)", ...
};

// The binary stream mode of the access: "rb", "wb" or "ab".
const char* streamModeOf(FileAccess access);

// Opens `path` only when it is a regular file. The open itself never waits (a FIFO without a writer, a device) and
// never follows a refused link, and a file that "w" is to empty is emptied only once it has proved to be regular, so a
// file planted in a shared directory can neither hold up the caller nor send its bytes anywhere else.
RegularFile openRegularFile(const std::string& path, FileAccess access, FinalLink link);

}  // namespace quellarn
