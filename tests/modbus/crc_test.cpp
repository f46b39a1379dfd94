#include "modbus/crc.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quellarn {
namespace {

std::uint16_t crcOf(std::string_view bytes) {
  std::uint16_t crc = 0xFFFF;
  for (char c : bytes) crc = ModbusCrc16(crc, static_cast<std::uint8_t>(c));
  return crc;
}

TEST(ModbusCrc16, CheckValueOverDigits) { EXPECT_EQ(crcOf("123456789"), 0x4B37); }

TEST(ModbusCrc16, NineZeroBytes) { EXPECT_EQ(crcOf(std::string_view("\0\0\0\0\0\0\0\0\0", 9)), 0xF00A); }

}  // namespace
}  // namespace quellarn
