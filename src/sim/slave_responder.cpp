/*
 * Carries out one Modbus request on the simulated slave and builds the reply bytes together with
 * the log texts. The entry point at the end drops frames for other slaves, wraps the rest in a
 * view without the CRC and picks a handler by function code. Each handler checks the quantity or
 * value first, then the address range, and only then touches the slave state, so a refused request
 * changes nothing. Replies leave through two helpers that append the CRC.
 */
#include "sim/slave_responder.h"

#include <string_view>

#include "sim/frame_crc.h"

namespace quellarn::sim {
namespace {

constexpr std::uint8_t kReadCoils = 1;
constexpr std::uint8_t kReadHoldingRegisters = 3;
constexpr std::uint8_t kWriteSingleCoil = 5;
constexpr std::uint8_t kWriteMultipleCoils = 15;

enum class ModbusException : std::uint8_t { IllegalFunction = 1, IllegalDataAddress = 2, IllegalDataValue = 3 };

std::string_view describe(ModbusException exception) {
  switch (exception) {
    case ModbusException::IllegalFunction:
      return "exception 1 (illegal function)";
    case ModbusException::IllegalDataAddress:
      return "exception 2 (illegal data address)";
    case ModbusException::IllegalDataValue:
      return "exception 3 (illegal data value)";
  }
  return "exception";
}

// Words other than the CRC travel high byte first: 0x01 0x2C gives 300.
std::uint16_t wordAt(std::span<const std::uint8_t> frame, std::size_t offset) {
  return static_cast<std::uint16_t>((frame[offset] << 8) | frame[offset + 1]);
}

// Frame without its CRC; the splitter guarantees at least six bytes before it.
class Request {
 public:
  // The view borrows the caller's bytes, so the frame must outlive the request.
  explicit Request(std::span<const std::uint8_t> frame) : bytes_(frame.first(frame.size() - 2)) {}
  std::uint8_t function() const { return bytes_[1]; }
  std::uint16_t address() const { return wordAt(bytes_, 2); }
  // For function 5 the same two bytes carry the value to write, not a count.
  std::uint16_t quantity() const { return wordAt(bytes_, 4); }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};

SlaveAnswer answered(std::string meaning, std::vector<std::uint8_t> reply) {
  appendCrc(reply);
  return SlaveAnswer{std::move(meaning), std::move(reply), "reply"};
}

SlaveAnswer refused(const Request& request, std::string meaning, ModbusException exception) {
  // The function code with its top bit set marks an exception: a refused function 3 answers 0x83,
  // then the exception code.
  std::vector<std::uint8_t> reply{SlaveState::kAddress, static_cast<std::uint8_t>(request.function() | 0x80),
                                  static_cast<std::uint8_t>(exception)};
  appendCrc(reply);
  return SlaveAnswer{std::move(meaning), std::move(reply), std::string(describe(exception))};
}

// The request's first six bytes, as functions 5 and 15 answer.
std::vector<std::uint8_t> echoOfHeader(const Request& request) {
  const auto header = request.bytes().first(6);
  return std::vector<std::uint8_t>(header.begin(), header.end());
}

// Handlers build this text before they check the range, so the log also names what a refused
// request asked for. First 4 with count 3 gives "regs 4-6"; count 1 gives the singular "reg 4".
std::string rangeText(std::string_view noun, std::uint32_t first, std::uint32_t count) {
  if (count == 1) return std::string(noun) + " " + std::to_string(first);
  return std::string(noun) + "s " + std::to_string(first) + "-" + std::to_string(first + count - 1);
}

// Coil addresses form one unbroken block, so testing both ends covers the range: start 13 with
// count 2 fails because 14 is no coil. The count must be at least 1, which the callers check
// beforehand.
bool allCoils(std::uint32_t first, std::uint32_t count) {
  return SlaveState::isCoil(first) && SlaveState::isCoil(first + count - 1);
}

std::string_view onOff(bool on) { return on ? "on" : "off"; }

// Explains raw register values in the log. A read of registers 2 to 4 can get both notes, a read
// of register 4 alone only the card state. The number is added only when both of its halves were
// read and a card has been presented before.
std::string readerNotes(const SlaveState& slave, std::uint32_t first, std::uint32_t count) {
  const auto covers = [&](std::uint32_t address) { return address >= first && address < first + count; };
  std::string notes;
  if (covers(SlaveState::kCardHighRegister) && covers(SlaveState::kCardLowRegister) && !slave.lastCard().empty()) {
    notes += " (card " + slave.lastCard() + ")";
  }
  if (covers(SlaveState::kReaderStateRegister)) notes += slave.cardPresent() ? " (card present)" : " (no card)";
  return notes;
}

SlaveAnswer readHoldingRegisters(const SlaveState& slave, const Request& request) {
  const std::uint32_t first = request.address();
  const std::uint32_t count = request.quantity();
  std::string meaning = "read " + rangeText("reg", first, count);
  // The limit also keeps the reply's byte count within its single byte: 125 registers make 250.
  if (count < 1 || count > 125) return refused(request, meaning, ModbusException::IllegalDataValue);
  // The sum is taken in 32 bits so that it cannot wrap: start 65535 with count 1 reaches exactly
  // 65536 and passes, with count 2 it is refused.
  if (first + count > 0x10000) return refused(request, meaning, ModbusException::IllegalDataAddress);
  std::vector<std::uint8_t> reply{SlaveState::kAddress, kReadHoldingRegisters, static_cast<std::uint8_t>(2 * count)};
  meaning += " ->";
  for (std::uint32_t address = first; address < first + count; ++address) {
    const std::uint16_t value = slave.holdingRegister(address);
    reply.push_back(static_cast<std::uint8_t>(value >> 8));
    reply.push_back(static_cast<std::uint8_t>(value & 0xFF));
    meaning += ' ';
    meaning += std::to_string(value);
  }
  return answered(meaning + readerNotes(slave, first, count), std::move(reply));
}

SlaveAnswer readCoils(const SlaveState& slave, const Request& request) {
  const std::uint32_t first = request.address();
  const std::uint32_t count = request.quantity();
  std::string meaning = "read " + rangeText("coil", first, count);
  if (count < 1 || count > 2000) return refused(request, meaning, ModbusException::IllegalDataValue);
  if (!allCoils(first, count)) return refused(request, meaning, ModbusException::IllegalDataAddress);
  std::vector<std::uint8_t> reply{SlaveState::kAddress, kReadCoils, static_cast<std::uint8_t>((count + 7) / 8)};
  // One zeroed byte for each eight coils begun, so the loop only has to set bits for coils that
  // are on and the spare high bits stay 0. All 13 coils need (13 + 7) / 8 = 2 bytes.
  reply.resize(reply.size() + reply[2], 0);
  meaning += " ->";
  for (std::uint32_t i = 0; i < count; ++i) {
    const bool on = slave.coil(static_cast<int>(first + i));
    // Coils fill each byte from its lowest bit: the tenth coil asked for, i = 9, is bit 1 of
    // reply[4].
    if (on) reply[3 + i / 8] = static_cast<std::uint8_t>(reply[3 + i / 8] | (1U << (i % 8)));
    meaning += " ";
    meaning += onOff(on);
  }
  return answered(meaning, std::move(reply));
}

SlaveAnswer writeSingleCoil(SlaveState& slave, const Request& request) {
  const std::uint16_t coil = request.address();
  const std::uint16_t value = request.quantity();
  std::string meaning = "write " + rangeText("coil", coil, 1);
  // On and off each have exactly one legal value; any other is refused rather than taken as on.
  if (value != 0xFF00 && value != 0x0000) return refused(request, meaning, ModbusException::IllegalDataValue);
  if (!SlaveState::isCoil(coil)) return refused(request, meaning, ModbusException::IllegalDataAddress);
  slave.setCoil(coil, value == 0xFF00);
  return answered(rangeText("coil", coil, 1) + " " + std::string(onOff(value == 0xFF00)), echoOfHeader(request));
}

// The master sends one coil with a byte count of 2; only the quantity's bits count, LSB first.
SlaveAnswer writeMultipleCoils(SlaveState& slave, const Request& request) {
  const std::uint32_t first = request.address();
  const std::uint32_t count = request.quantity();
  const auto bytes = request.bytes();
  std::string meaning = "write " + rangeText("coil", first, count);
  const std::size_t byteCount = bytes.size() > 6 ? bytes[6] : 0;
  const std::size_t dataCarried = bytes.size() > 7 ? bytes.size() - 7 : 0;
  // The byte count may exceed what the quantity needs but not what the frame carries, which keeps
  // the loop below inside the frame. One coil needs 1 byte, so a byte count of 2 with two data
  // bytes passes. A request that ends before its data counts as carrying none and is refused.
  if (count < 1 || count > 1968 || byteCount < (count + 7) / 8 || byteCount > dataCarried) {
    return refused(request, meaning, ModbusException::IllegalDataValue);
  }
  // Tested before the loop, so a range that runs past the last coil sets none of them.
  if (!allCoils(first, count)) return refused(request, meaning, ModbusException::IllegalDataAddress);
  meaning = rangeText("coil", first, count);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Bits are counted from the first coil written, not from coil 1: a single write to coil 3
    // takes its state from bit 0 of bytes[7].
    const bool on = ((bytes[7 + i / 8] >> (i % 8)) & 1U) != 0;
    slave.setCoil(static_cast<int>(first + i), on);
    meaning += " ";
    meaning += onOff(on);
  }
  return answered(meaning, echoOfHeader(request));
}

}  // namespace

SlaveAnswer answerRequest(SlaveState& slave, std::span<const std::uint8_t> frame) {
  // The empty reply is what tells the engine to send nothing.
  if (frame[0] != SlaveState::kAddress) return SlaveAnswer{"slave " + std::to_string(frame[0]) + ", ignored", {}, {}};
  const Request request(frame);
  switch (request.function()) {
    case kReadCoils:
      return readCoils(slave, request);
    case kReadHoldingRegisters:
      return readHoldingRegisters(slave, request);
    case kWriteSingleCoil:
      return writeSingleCoil(slave, request);
    case kWriteMultipleCoils:
      return writeMultipleCoils(slave, request);
    default:
      return refused(request, "function " + std::to_string(request.function()) + " not supported",
                     ModbusException::IllegalFunction);
  }
}

}  // namespace quellarn::sim
