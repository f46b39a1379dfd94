#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/card_registers.h"

namespace quellarn::sim {

// Modbus slave 1 of the site: the card reader in holding registers 2 to 4 and coils 1 to 13.
class SlaveState {
 public:
  static constexpr std::uint8_t kAddress = 1;
  static constexpr int kCoilCount = 13;
  static constexpr int kAlarmCoil = 13;
  static constexpr std::uint16_t kCardHighRegister = 2;
  static constexpr std::uint16_t kCardLowRegister = 3;
  static constexpr std::uint16_t kReaderStateRegister = 4;
  static constexpr std::uint16_t kCardPresent = 0;
  static constexpr std::uint16_t kNoCard = 1;

  // Throws std::invalid_argument (see cardRegistersFor) and then keeps the previous card.
  void presentCard(std::string_view card);
  // The reader keeps the last card's number in registers 2 and 3; only the state register changes.
  void removeCard() { cardPresent_ = false; }

  bool cardPresent() const { return cardPresent_; }
  // The number held in registers 2 and 3; empty before the first card.
  const std::string& lastCard() const { return lastCard_; }

  // Every address answers; those outside 2 to 4 hold 0.
  std::uint16_t holdingRegister(std::uint32_t address) const;

  // Coil n sits at address n.
  static bool isCoil(std::uint32_t address) { return address >= 1 && address <= kCoilCount; }
  bool coil(int number) const { return coils_.at(static_cast<std::size_t>(number - 1)); }
  void setCoil(int number, bool on) { coils_.at(static_cast<std::size_t>(number - 1)) = on; }

 private:
  bool cardPresent_ = false;
  std::string lastCard_;
  CardRegisters card_;
  std::array<bool, kCoilCount> coils_{};
};

}  // namespace quellarn::sim
