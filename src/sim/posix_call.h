#pragma once
#include <cerrno>
#include <string>

namespace quellarn::sim {

// The one place where errno turns into an exception (std::system_error naming `what`).
[[noreturn]] void throwErrno(const std::string& what);

// Repeats a POSIX call that a signal interrupted.
template <typename Call>
auto retryOnEintr(Call call) {
  auto result = call();
  while (result == -1 && errno == EINTR) result = call();
  return result;
}

}  // namespace quellarn::sim
