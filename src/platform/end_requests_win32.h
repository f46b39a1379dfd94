#pragma once

namespace quellarn {

// Between the service's control handler and the console's, which share the way out.

// Asks the loop that takes the end requests to close; one that comes before a loop takes them is kept for it.
void requestEndOfProgram() noexcept;

// Whether this process runs as a service: a user's logoff is then none of its business.
bool runsAsService() noexcept;

}  // namespace quellarn
