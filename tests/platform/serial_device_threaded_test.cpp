#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/pty_fixture.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;

constexpr milliseconds kPromptly(2000);

// Reads without a time-out, as the program makes them: a read that ends can only have been ended by a byte or by
// the call under test.
class SerialDeviceThreadedTest : public ::testing::Test {
 protected:
  std::unique_ptr<SerialDevice> open(std::optional<milliseconds> readTimeout = std::nullopt) {
    SerialOptions options = optionsWithLocksIn(lockDirectory_);
    options.readTimeout = readTimeout;
    return deviceOrFailure(openSerialDevice(pty_.devicePath(), {}, options));
  }

  PseudoTerminal pty_;
  TempDir lockDirectory_;
};

TEST_F(SerialDeviceThreadedTest, ReadWaitsForTheByteHoweverLongItTakes) {
  const auto device = open();
  ASSERT_TRUE(device);
  std::optional<std::uint8_t> result;
  std::thread reader([&] { result = device->readByte(); });
  std::this_thread::sleep_for(milliseconds(60));
  pty_.send(Bytes{0x5C});
  reader.join();
  EXPECT_EQ(result, std::optional<std::uint8_t>{0x5C});
}

// Whether the purge comes while the read waits or just before it starts, the read ends at once.
TEST_F(SerialDeviceThreadedTest, PurgeFromAnotherThreadEndsAReadAtOnce) {
  const auto device = open();
  ASSERT_TRUE(device);
  std::optional<std::uint8_t> result{0xFF};
  const Clock::time_point start = Clock::now();
  std::thread reader([&] { result = device->readByte(); });
  device->purge();
  reader.join();
  EXPECT_EQ(result, std::nullopt);
  EXPECT_LT(elapsedSince(start), kPromptly);

  // What arrives meanwhile is still there for the next read.
  pty_.send(Bytes{0x2A});
  EXPECT_EQ(device->readByte(), std::optional<std::uint8_t>{0x2A});
}

TEST_F(SerialDeviceThreadedTest, PurgeEndsTheWaitOfAVanishedDevice) {
  const auto device = open();
  ASSERT_TRUE(device);
  pty_.hangUp();
  device->readByte();  // takes the hang-up; from now on each read waits for the next attempt to reopen
  const Clock::time_point start = Clock::now();
  std::thread reader([&] { device->readByte(); });
  device->purge();
  reader.join();
  EXPECT_LT(elapsedSince(start), milliseconds(500));
}

TEST_F(SerialDeviceThreadedTest, CloseWhileAnotherThreadReadsWaitsForTheRead) {
  const auto device = open();
  ASSERT_TRUE(device);
  std::atomic<int> reads{0};
  std::thread reader([&] {
    while (device->isOpen()) {
      device->readByte();
      ++reads;
    }
  });
  std::this_thread::sleep_for(milliseconds(50));
  const Clock::time_point start = Clock::now();
  device->close();
  EXPECT_LT(elapsedSince(start), kPromptly);
  reader.join();
  EXPECT_GE(reads, 1);
  EXPECT_TRUE(lockDirectory_.fileNames().empty());
}

TEST_F(SerialDeviceThreadedTest, CloseWhileReadingAtTheUsualPaceIsClean) {
  const auto device = open();
  ASSERT_TRUE(device);
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    while (!stop) device->readByte();
  });
  for (int round = 0; round < 20; ++round) {
    device->write(Bytes{static_cast<std::uint8_t>(round)});
    std::this_thread::sleep_for(milliseconds(3));
  }
  device->close();
  stop = true;
  reader.join();
  EXPECT_FALSE(device->isOpen());
}

TEST_F(SerialDeviceThreadedTest, ReadsAndWritesOnTwoThreadsCarryEveryByte) {
  const auto device = open(milliseconds(20));
  ASSERT_TRUE(device);
  const Bytes bytes = everyByteValue();
  Bytes received;
  std::thread reader([&] {
    const Clock::time_point start = Clock::now();
    while (received.size() < bytes.size() && elapsedSince(start) < milliseconds(3000)) {
      if (const auto byte = device->readByte()) received.push_back(*byte);
    }
  });
  pty_.send(bytes);
  for (const std::uint8_t byte : bytes) device->write(std::span(&byte, 1));
  const Bytes sent = pty_.receive(bytes.size());
  reader.join();
  EXPECT_EQ(hex(received), hex(bytes));
  EXPECT_EQ(hex(sent), hex(bytes));
}

TEST_F(SerialDeviceThreadedTest, ABytesArrivalEndsTheWaitForSilence) {
  const auto device = open();
  ASSERT_TRUE(device);
  std::optional<bool> quiet;
  const Clock::time_point start = Clock::now();
  std::thread waiter([&] { quiet = device->staysQuiet(kPromptly); });
  std::this_thread::sleep_for(milliseconds(30));
  pty_.send(Bytes{0x5C});
  waiter.join();
  EXPECT_EQ(quiet, false);
  EXPECT_LT(elapsedSince(start), kPromptly / 2);
  EXPECT_EQ(device->readByte(), std::optional<std::uint8_t>{0x5C});
}

// The purge is meant for the read: the wait for silence ends with it and leaves it to end the read that follows.
TEST_F(SerialDeviceThreadedTest, PurgeEndsTheWaitForSilenceAndTheReadAfterIt) {
  const auto device = open();
  ASSERT_TRUE(device);
  std::optional<bool> quiet;
  std::optional<std::uint8_t> read;
  const Clock::time_point start = Clock::now();
  std::thread reader([&] {
    quiet = device->staysQuiet(kPromptly);
    read = device->readByte();
  });
  std::this_thread::sleep_for(milliseconds(30));
  device->purge();
  reader.join();
  EXPECT_EQ(quiet, true);
  EXPECT_EQ(read, std::nullopt);
  EXPECT_LT(elapsedSince(start), kPromptly / 2);
}

// close() ends a wait for silence as it ends a read, and waits for it before it lets the port go.
TEST_F(SerialDeviceThreadedTest, CloseEndsTheWaitForSilence) {
  const auto device = open();
  ASSERT_TRUE(device);
  std::optional<bool> quiet;
  const Clock::time_point start = Clock::now();
  std::thread waiter([&] { quiet = device->staysQuiet(kPromptly); });
  std::this_thread::sleep_for(milliseconds(30));
  device->close();
  waiter.join();
  EXPECT_EQ(quiet, true);
  EXPECT_LT(elapsedSince(start), kPromptly / 2);
}

}  // namespace
}  // namespace quellarn
