#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "support/no_room_for_bytes.h"

namespace quellarn::testing {

struct NoRoomForBytes::Before {
  rlimit limit{};
  void (*handler)(int) = SIG_DFL;
};

bool NoRoomForBytes::possible() { return true; }

NoRoomForBytes::NoRoomForBytes() : before_(std::make_unique<Before>()) {
  ::getrlimit(RLIMIT_FSIZE, &before_->limit);
  rlimit none = before_->limit;
  none.rlim_cur = 0;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  // The signal would end the process; the failed write is what is wanted.
  before_->handler = ::signal(SIGXFSZ, SIG_IGN);
}

NoRoomForBytes::~NoRoomForBytes() {
  ::setrlimit(RLIMIT_FSIZE, &before_->limit);
  ::signal(SIGXFSZ, before_->handler);
}

}  // namespace quellarn::testing
