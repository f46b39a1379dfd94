// Work that must not grow with the receive log, counted as the bytes allocated on the way: this program replaces
// operator new to count them, so a copy of the log shows as its length, whatever the machine's speed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "serial/receive_log.h"
#include "support/form_fixture.h"

namespace {

// Only the test's thread counts, which plays the window thread: the worker threads allocate as they please.
thread_local bool counting = false;
std::size_t allocated = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (counting) allocated += size;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace quellarn {
namespace {

constexpr int kBytes = 1000;

// The bytes allocated while kBytes received bytes are appended, piece by piece, each piece running the recognizer,
// to a receive log of `length` characters that nothing empties. The log has room for them, so that its own growth
// does not count.
std::size_t allocatedByAppendsTo(std::size_t length) {
  FormFixture f;
  f.quietSite();
  f.form.FormCreate(&f.form);
  std::string log;
  log.reserve(length + 4 * (kBytes + 1));
  while (log.size() < length) log += "12 ";
  f.form.receiveLog.setText(std::move(log));
  const std::vector<std::string> pieces = receiveLogPieces(7);
  // What the first byte sets up for the rest of the run is no cost of the log's length.
  for (const std::string& piece : pieces) f.form.receiveLog.append(piece);

  allocated = 0;
  counting = true;
  for (int byte = 0; byte < kBytes; ++byte) {
    for (const std::string& piece : pieces) f.form.receiveLog.append(piece);
  }
  counting = false;
  return allocated;
}

TEST(ReceiveLogCost, AnAppendCostsTheSameAtAMegabyteOfLogAsAtAKilobyte) {
  const std::size_t atAKilobyte = allocatedByAppendsTo(1'000);
  const std::size_t atAMegabyte = allocatedByAppendsTo(1'000'000);
  EXPECT_EQ(atAMegabyte, atAKilobyte);
  // And the recognizer's reading of the log is no copy of it, however short.
  EXPECT_LT(atAKilobyte, std::size_t{1'000});
}

}  // namespace
}  // namespace quellarn
