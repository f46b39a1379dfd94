#include "support/no_room_for_bytes.h"

namespace quellarn::testing {

// Windows has no limit on the size of a process's files.
struct NoRoomForBytes::Before {};

bool NoRoomForBytes::possible() { return false; }

NoRoomForBytes::NoRoomForBytes() = default;

NoRoomForBytes::~NoRoomForBytes() = default;

}  // namespace quellarn::testing
