#pragma once
#include <string>

namespace quellarn::sim {

// The one place where errno turns into an exception (std::system_error naming `what`).
[[noreturn]] void throwErrno(const std::string& what);

}  // namespace quellarn::sim
