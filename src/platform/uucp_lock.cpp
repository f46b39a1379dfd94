#include "platform/uucp_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/fd_io.h"
#include "platform/posix_calls.h"
#include "platform/unique_fd.h"

namespace quellarn {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool processIsAlive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The command name the system gives the process; empty where it gives none.
std::string commandOf(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/comm";
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return {};
  std::array<char, 64> name{};
  const ssize_t length = ::read(fd.get(), name.data(), name.size());
  if (length <= 0) return {};
  std::string_view text(name.data(), static_cast<std::size_t>(length));
  return std::string(text.substr(0, text.find('\n')));
}

SerialFailure heldBy(pid_t owner) {
  SerialFailure failure(SerialError::Busy);
  failure.holderPid = owner;
  failure.holderName = commandOf(owner);
  return failure;
}

// Why the lock in `file` keeps us off the port; nothing when it does not. A lock that cannot be read is taken as held:
// better to leave a port alone than to take it from its owner.
std::optional<SerialFailure> heldLock(const std::filesystem::path& file) {
  const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    return SerialFailure(SerialError::Busy);
  }
  std::array<char, 64> content{};
  const ssize_t length = retryOnEintr([&] { return posixCalls().read(fd.get(), content.data(), content.size()); });
  if (length < 0) return SerialFailure(SerialError::Busy);
  const auto owner = lockFileOwner(std::string_view(content.data(), static_cast<std::size_t>(length)));
  if (owner && processIsAlive(*owner)) return heldBy(*owner);
  ::unlink(file.c_str());
  return std::nullopt;
}

// The file is written under a temporary name and linked into place, so nobody ever reads a half-written lock.
// Returns errno of the link, 0 when the lock is in place.
int createLockFile(const std::filesystem::path& directory, const std::filesystem::path& file) {
  std::string temporary = (directory / "LTMP.XXXXXX").string();
  UniqueFd fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd) return errno;
  const std::string content = lockFileContent(::getpid());
  const bool written =
      ::fchmod(fd.get(), 0644) == 0 &&
      writeFully(fd.get(), {reinterpret_cast<const std::uint8_t*>(content.data()), content.size()});
  fd.reset();
  const int result = !written ? EIO : ::link(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
  ::unlink(temporary.c_str());
  return result;
}

}  // namespace

std::vector<std::filesystem::path> systemLockDirectories() { return {"/run/lock", "/var/lock"}; }

UucpLock::UucpLock(UucpLock&& other) noexcept : file_(std::exchange(other.file_, {})) {}

UucpLock& UucpLock::operator=(UucpLock&& other) noexcept {
  if (this != &other) {
    release();
    file_ = std::exchange(other.file_, {});
  }
  return *this;
}

UucpLock::~UucpLock() { release(); }

void UucpLock::release() {
  if (!file_.empty()) ::unlink(file_.c_str());
  file_.clear();
}

SerialResult<UucpLock> UucpLock::take(std::string_view deviceName,
                                      std::span<const std::filesystem::path> directories) {
  const std::string fileName = "LCK.." + std::string(deviceName);
  for (const auto& directory : directories) {
    if (std::optional<SerialFailure> held = heldLock(directory / fileName)) return *held;
  }
  for (const auto& directory : directories) {
    const int error = createLockFile(directory, directory / fileName);
    if (error == 0) return UucpLock(directory / fileName);
    // Someone locked the port since we looked.
    if (error == EEXIST) return heldLock(directory / fileName).value_or(SerialFailure(SerialError::Busy));
  }
  return UucpLock();
}

std::optional<pid_t> lockFileOwner(std::string_view content) {
  const auto first = content.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  content = content.substr(first, content.find_last_not_of(kBlanks) - first + 1);
  pid_t owner = 0;
  const auto [end, error] = std::from_chars(content.data(), content.data() + content.size(), owner);
  if (error != std::errc{} || end != content.data() + content.size() || owner <= 0) return std::nullopt;
  return owner;
}

std::string lockFileContent(pid_t owner) {
  std::array<char, 16> text{};
  const int length = std::snprintf(text.data(), text.size(), "%10d\n", static_cast<int>(owner));
  return std::string(text.data(), static_cast<std::size_t>(length));
}

}  // namespace quellarn
