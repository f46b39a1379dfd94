/*
 * Pins the request checksum in three ways: against known values, against the single-byte step
 * repeated by hand, and by the rule that a frame with its own CRC appended sums to zero.
 */
#include "modbus/crc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quellarn {
namespace {

using namespace std::string_view_literals;

// The span only points into the text, so the characters must outlive it.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ModbusCrc, KnownValues) {
  struct Row {
    std::string_view bytes;
    std::uint16_t crc;
  };
  // The sv suffix carries the length; as plain C strings the rows would end at their first zero
  // byte.
  const Row rows[] = {
      {"123456789"sv, 0x4B37},             // the check value of CRC-16/MODBUS
      {"\0\0\0\0\0\0\0\0\0"sv, 0xF00A},  // nine zero request bytes
      {""sv, 0xFFFF},                      // nothing but the start value
      {"\x01\x03\x02\x00\x01"sv, 0x8479},  // the poll reply with register value 1
  };
  for (const Row& row : rows) EXPECT_EQ(modbusCrc(bytesOf(row.bytes)), row.crc) << row.bytes;
}

TEST(ModbusCrc, IsTheStepTakenOverEveryByte) {
  std::uint16_t stepped = 0xFFFF;
  for (const std::uint8_t byte : bytesOf("123456789")) stepped = ModbusCrc16(stepped, byte);
  EXPECT_EQ(stepped, modbusCrc(bytesOf("123456789")));
}

TEST(ModbusCrc, OfAFrameFollowedByItsCrcLowByteFirstIsZero) {
  std::vector<std::uint8_t> frame{0x01, 0x0F, 0x00, 0x01, 0x00, 0x01, 0x02, 0x00, 0x00};
  const std::uint16_t crc = modbusCrc(frame);
  // The order matters: with the high byte first the remainder would in general not be zero.
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  EXPECT_EQ(modbusCrc(frame), 0);
}

}  // namespace
}  // namespace quellarn
