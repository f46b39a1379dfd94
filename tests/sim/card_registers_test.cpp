/*
 * Checks how an eight-digit card number is packed into registers 2 and 3, so that a master
 * printing reply bytes in decimal finds the digits at fixed positions. The first three digits are
 * the low byte of register 2, the next three the high byte of register 3 and the last two its low
 * byte. The tests compare the registers, read them back through a simulated slave's reply, and
 * check which numbers are refused.
 */
#include "sim/card_registers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "hex_bytes.h"
#include "traffic/traffic_text.h"
#include "sim/site_engine.h"

namespace quellarn::sim {
namespace {

using testing::bytesOf;

// The master's view of a reply: every byte as at least two decimal digits and a blank, the card
// number taken from characters 13-15, 17-19 and 21-22 (counted from 1).
std::string cardAsTheMasterReadsIt(const std::vector<std::uint8_t>& reply) {
  std::string log;
  for (std::uint8_t byte : reply) {
    if (byte < 10) log += '0';
    log += std::to_string(byte);
    log += ' ';
  }
  // For card 16324739 the text starts "01 03 04 00 163 247 39 ", so the parts begin at offsets 12,
  // 16 and 20. This holds only while the first two card bytes print as three digits, hence their
  // range of 100 to 255.
  return log.substr(12, 3) + log.substr(16, 3) + log.substr(20, 2);
}

struct CardCase {
  const char* name;
  const char* card;
  std::uint16_t reg2;
  std::uint16_t reg3;
  friend void PrintTo(const CardCase& c, std::ostream* out) { *out << c.card; }
};

class CardLayout : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardLayout, RegistersGiveTheCardAtTheMastersReplyPositions) {
  const CardCase& c = GetParam();
  const CardRegisters registers = cardRegistersFor(c.card);
  EXPECT_EQ(registers.reg2, c.reg2);
  EXPECT_EQ(registers.reg3, c.reg3);

  SiteEngine engine;
  engine.slave().presentCard(c.card);
  // Asks slave 1 for two registers from 2 on. The nine reply bytes are address, function, byte
  // count, four data bytes and the CRC.
  const auto reply = engine.receive(bytesOf("01 03 00 02 00 02 00 00 00 47 2F"), SimTime{0});
  ASSERT_EQ(reply.size(), 9U) << hexText(reply);
  EXPECT_EQ(cardAsTheMasterReadsIt(reply), c.card);
}

INSTANTIATE_TEST_SUITE_P(Cards, CardLayout,
                         ::testing::Values(CardCase{"Shipped1", "16324739", 0x00A3, (247 << 8) | 39},
                                           CardCase{"Shipped2", "16320958", 163, (209 << 8) | 58},
                                           CardCase{"Shipped3", "16319347", 163, (193 << 8) | 47},
                                           CardCase{"LowestBytes", "10010000", 100, 100 << 8},
                                           CardCase{"LastTwoDigitsWithLeadingZero", "25525505", 255, (255 << 8) | 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardLayout, RefusesCardsTheMasterCannotReadBack) {
  // In order: 456 is above 255, 099 below 100, 256 above 255, 099 again in the second group, then
  // seven digits, nine digits, a letter and an empty text.
  for (const char* card : {"12345678", "09912345", "25625500", "16309947", "1632473", "163247390", "1632473x", ""}) {
    EXPECT_THROW(cardRegistersFor(card), std::invalid_argument) << card;
  }
}

TEST(CardLayout, RefusalNamesTheDigitRule) {
  try {
    cardRegistersFor("12345678");
    FAIL() << "accepted";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("100 to 255"), std::string::npos) << error.what();
  }
}

TEST(CardLayout, RefusedCardKeepsThePreviousOne) {
  SlaveState slave;
  slave.presentCard("16324739");
  // The refusal has to come before anything is stored, or the slave would answer with a mix of two
  // cards.
  EXPECT_THROW(slave.presentCard("12345678"), std::invalid_argument);
  EXPECT_EQ(slave.lastCard(), "16324739");
  EXPECT_EQ(slave.holdingRegister(2), 0x00A3);
  EXPECT_TRUE(slave.cardPresent());
}

}  // namespace
}  // namespace quellarn::sim
