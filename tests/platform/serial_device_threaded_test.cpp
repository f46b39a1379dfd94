#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/pty_fixture.h"

namespace quellarn {
namespace {

using namespace quellarn::testing;

// Reads are made to wait far longer than usual, so that a read ended early can only have been ended by the call
// under test.
constexpr milliseconds kLongRead(10000);
constexpr milliseconds kPromptly(2000);

class SerialDeviceThreadedTest : public ::testing::Test {
 protected:
  std::unique_ptr<SerialDevice> open(milliseconds readTimeout) {
    SerialOptions options = optionsWithLocksIn(lockDirectory_);
    options.readTimeout = readTimeout;
    return deviceOrFailure(openSerialDevice(pty_.devicePath(), {}, options));
  }

  // Purges until the reader has come back; a purge that comes before its read has started ends nothing.
  static void purgeUntil(SerialDevice& device, const std::atomic<bool>& readerDone) {
    while (!readerDone) {
      device.purge();
      std::this_thread::sleep_for(milliseconds(5));
    }
  }

  PseudoTerminal pty_;
  TempDir lockDirectory_;
};

TEST_F(SerialDeviceThreadedTest, PurgeFromAnotherThreadEndsAReadAtOnce) {
  const auto device = open(kLongRead);
  ASSERT_TRUE(device);
  std::atomic<bool> readerDone{false};
  std::optional<std::uint8_t> result{0xFF};
  const Clock::time_point start = Clock::now();
  std::thread reader([&] {
    result = device->readByte();
    readerDone = true;
  });
  purgeUntil(*device, readerDone);
  reader.join();
  EXPECT_EQ(result, std::nullopt);
  EXPECT_LT(elapsedSince(start), kPromptly);

  // The purge left the next read alone, and what arrives meanwhile is still there for it.
  pty_.send(Bytes{0x2A});
  EXPECT_EQ(device->readByte(), std::optional<std::uint8_t>{0x2A});
}

TEST_F(SerialDeviceThreadedTest, PurgeEndsTheWaitOfAVanishedDevice) {
  const auto device = open(kLongRead);
  ASSERT_TRUE(device);
  pty_.hangUp();
  std::atomic<bool> readerDone{false};
  const Clock::time_point start = Clock::now();
  std::thread reader([&] {
    device->readByte();
    readerDone = true;
  });
  purgeUntil(*device, readerDone);
  reader.join();
  EXPECT_LT(elapsedSince(start), kPromptly);
}

TEST_F(SerialDeviceThreadedTest, CloseWhileAnotherThreadReadsWaitsForTheRead) {
  const auto device = open(kLongRead);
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
  const auto device = open(milliseconds(20));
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

}  // namespace
}  // namespace quellarn
