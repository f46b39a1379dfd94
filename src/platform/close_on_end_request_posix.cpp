/*
 * Turns SIGTERM and SIGINT into a close request on one event loop. The constructor publishes the
 * loop in an atomic pointer before it installs the handler, and the destructor puts the earlier
 * handlers back before it clears the pointer, so the handler does not take over a signal with no
 * loop to ask. Pointer and earlier handlers belong to the whole process, which is why a second
 * object is refused.
 */
#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "platform/close_on_end_request.h"

namespace quellarn {
namespace {

constexpr std::array<int, 2> kEndSignals{SIGTERM, SIGINT};

std::atomic<HeadlessEventLoop*> closing = nullptr;
static_assert(std::atomic<HeadlessEventLoop*>::is_always_lock_free, "read in a signal handler");
std::array<struct sigaction, kEndSignals.size()> earlier{};

extern "C" void onEndSignal(int) {
  if (HeadlessEventLoop* loop = closing.load()) loop->requestClose();
}

}  // namespace

CloseOnEndRequest::CloseOnEndRequest(HeadlessEventLoop& loop) {
  HeadlessEventLoop* none = nullptr;
  if (!closing.compare_exchange_strong(none, &loop)) throw std::logic_error("end requests already taken");
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  // The workers' system calls go on as if nothing had come; the loop's wait returns, woken by the handler.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) {
    if (sigaction(kEndSignals[i], &action, &earlier[i]) != 0) {
      const int error = errno;
      // Puts back only what was replaced: if SIGINT fails at i = 1, SIGTERM alone is restored.
      // errno is saved first because these calls may change it.
      for (std::size_t taken = 0; taken < i; ++taken) sigaction(kEndSignals[taken], &earlier[taken], nullptr);
      closing = nullptr;
      throw std::system_error(error, std::generic_category(), "sigaction");
    }
  }
}

CloseOnEndRequest::~CloseOnEndRequest() {
  for (std::size_t i = 0; i < kEndSignals.size(); ++i) sigaction(kEndSignals[i], &earlier[i], nullptr);
  closing = nullptr;
}

}  // namespace quellarn
