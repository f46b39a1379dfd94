/*
 * Throws the current errno, so call it before anything else can change errno.
 */
#include "sim/posix_call.h"

#include <cerrno>
#include <system_error>

namespace quellarn::sim {

void throwErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace quellarn::sim
