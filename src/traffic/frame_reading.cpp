/*
 * Puts Modbus frames into short Czech texts in CP1250. A request can be read alone, but a reply is
 * read beside its request, because a read reply does not say which registers it holds. Texts
 * specific to the card reader are given only when slave, function, start and count match one of
 * the exchanges known here. The length functions derive from the request how long its reply must
 * be, and a reply of another length gets no such text.
 */
#include "traffic/frame_reading.h"

#include <algorithm>

#include "modbus/crc.h"
#include "modbus/log_positions.h"
#include "platform/cp1250.h"
#include "serial/receive_log.h"

namespace quellarn {
namespace {

constexpr std::uint8_t kCardReader = 1;
constexpr std::uint8_t kReadCoils = 1;
constexpr std::uint8_t kReadInputs = 2;
constexpr std::uint8_t kReadHoldingRegisters = 3;
constexpr std::uint8_t kReadInputRegisters = 4;
constexpr std::uint8_t kWriteCoil = 5;
constexpr std::uint8_t kWriteRegister = 6;
constexpr std::uint8_t kWriteCoils = 15;
constexpr std::uint8_t kWriteRegisters = 16;
constexpr std::uint8_t kExceptionBit = 0x80;

constexpr std::uint16_t kReaderStateRegister = 4;
constexpr std::uint16_t kCardNumberRegister = 2;
constexpr std::uint16_t kCardPresent = 0;
constexpr std::uint16_t kNoCard = 1;
constexpr int kAlarmCoil = 13;

// Slave, function, and the exception code or the byte count.
constexpr std::size_t kReplyHead = 3;
constexpr std::size_t kCrcLength = 2;
constexpr std::size_t kExceptionLength = 5;
constexpr std::size_t kWriteReplyLength = 8;

std::uint16_t wordAt(std::span<const std::uint8_t> frame, std::size_t at) {
  return static_cast<std::uint16_t>((frame[at] << 8) | frame[at + 1]);
}

// Slave, function, start and count: what a request asks, present in every request the window sends.
struct Asked {
  std::uint8_t slave;
  std::uint8_t function;
  std::uint16_t start;
  std::uint16_t count;
};

std::optional<Asked> askedBy(std::span<const std::uint8_t> request) {
  // Six bytes reach the end of the count, so the fixed offsets below stay inside the request.
  if (request.size() < 6) return std::nullopt;
  return Asked{request[0], request[1], wordAt(request, 2), wordAt(request, 4)};
}

// Start and count must match exactly: a read of registers 2 to 4 includes the state but is not a
// poll, and its first value would be wrongly taken for the state.
bool isPoll(const Asked& asked) {
  return asked.slave == kCardReader && asked.function == kReadHoldingRegisters &&
         asked.start == kReaderStateRegister && asked.count == 1;
}

bool isCardNumberRead(const Asked& asked) {
  return asked.slave == kCardReader && asked.function == kReadHoldingRegisters &&
         asked.start == kCardNumberRegister && asked.count == 2;
}

// One coil of the card reader's slave, its state in the first data byte's lowest bit.
std::optional<CoilSwitch> coilSwitchOf(std::span<const std::uint8_t> request) {
  const std::optional<Asked> asked = askedBy(request);
  // Byte 6 is the byte count and byte 7 the first data byte, hence the minimum of eight.
  if (!asked || asked->slave != kCardReader || asked->function != kWriteCoils || asked->count != 1 ||
      request.size() < 8) {
    return std::nullopt;
  }
  return CoilSwitch{asked->start, (request[7] & 1U) != 0};
}

// A reading of words alone, without a card number or coil switch.
FrameReading said(std::string_view utf8) { return {cp1250(utf8), std::nullopt, std::nullopt}; }

FrameReading unknownFrame() { return said("neznámý rámec"); }

// "zapnout cívku 3", "vypnout alarm".
std::string commandWords(const CoilSwitch& coil) {
  const std::string verb = coil.on ? "zapnout" : "vypnout";
  if (coil.coil == kAlarmCoil) return verb + " alarm";
  // Only the part with accented letters needs converting; digits are the same bytes in both
  // encodings.
  return cp1250(verb + " cívku ") + std::to_string(coil.coil);
}

// "cívka 3 zapnuta", "alarm vypnut".
std::string doneWords(const CoilSwitch& coil) {
  if (coil.coil == kAlarmCoil) return coil.on ? "alarm zapnut" : "alarm vypnut";
  return cp1250("cívka ") + std::to_string(coil.coil) + (coil.on ? " zapnuta" : " vypnuta");
}

FrameReading readerState(std::uint16_t state) {
  if (state == kCardPresent) return said("čtečka: karta přiložena");
  if (state == kNoCard) return said("čtečka: bez karty");
  // A state other than 0 or 1 is shown as its number, so an unexpected value is not hidden.
  return {cp1250("čtečka: stav ") + std::to_string(state), std::nullopt, std::nullopt};
}

// The number as the window reads it from the receive log, which the reply fills from its start.
FrameReading cardNumberRead(std::span<const std::uint8_t> reply) {
  // Builds the same text the receive log would hold and takes the number from that, rather than
  // decoding the registers a second way.
  std::string log;
  for (const std::uint8_t byte : reply) {
    for (const std::string& piece : receiveLogPieces(byte)) log += piece;
  }
  const std::string number = cardNumberText(log);
  return {cp1250("načteno číslo karty ") + number, number, std::nullopt};
}

FrameReading acknowledged(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply) {
  const std::optional<CoilSwitch> coil = coilSwitchOf(request);
  // A write reply repeats the request's start and count in bytes 2 to 5. Comparing them ties the
  // reply to this command: an answer naming coil 4 to a request for coil 3 stays unknown. The
  // caller has already checked the reply's length, and the request has at least six bytes.
  const bool echoed = std::equal(reply.begin() + 2, reply.begin() + 6, request.begin() + 2);
  if (!coil || !echoed) return unknownFrame();
  return {doneWords(*coil), std::nullopt, std::nullopt};
}

}  // namespace

CrcCheck crcCheckOf(std::span<const std::uint8_t> frame) {
  // Slave, function and CRC make four bytes; anything shorter has no CRC to judge, which is kept
  // apart from a wrong one.
  if (frame.size() < 4) return CrcCheck::None;
  const std::size_t body = frame.size() - kCrcLength;
  // The CRC travels low byte first, unlike the other words: 0x34 0x12 is 0x1234.
  const std::uint16_t carried = static_cast<std::uint16_t>(frame[body] | (frame[body + 1] << 8));
  return modbusCrc(frame.first(body)) == carried ? CrcCheck::Ok : CrcCheck::Bad;
}

std::optional<std::size_t> expectedReplyLength(std::span<const std::uint8_t> request) {
  const std::optional<Asked> asked = askedBy(request);
  if (!asked) return std::nullopt;
  switch (asked->function) {
    case kReadCoils:
    case kReadInputs:
      // Coils are packed eight to a byte, rounded up: 13 coils give 3 + 2 + 2 = 7 bytes.
      return kReplyHead + (std::size_t{asked->count} + 7) / 8 + kCrcLength;
    case kReadHoldingRegisters:
    case kReadInputRegisters:
      // Each register takes two bytes, so the card number's two registers give 3 + 4 + 2 = 9.
      return kReplyHead + 2 * std::size_t{asked->count} + kCrcLength;
    case kWriteCoil:
    case kWriteRegister:
    case kWriteCoils:
    case kWriteRegisters:
      // Slave, function, two words and the CRC, however many coils or registers were written.
      return kWriteReplyLength;
    default:
      return std::nullopt;
  }
}

std::optional<std::size_t> replyLength(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply) {
  const std::optional<Asked> asked = askedBy(request);
  // Slave and function are enough to settle the length, so it is known before the rest of the
  // reply is there.
  if (!asked || reply.size() < 2 || reply[0] != asked->slave) return std::nullopt;
  // An exception has the same length whatever was asked, so this test comes before the length
  // derived from the request.
  if (reply[1] == (asked->function | kExceptionBit)) return kExceptionLength;
  if (reply[1] != asked->function) return std::nullopt;
  return expectedReplyLength(request);
}

FrameReading readRequest(std::span<const std::uint8_t> request) {
  const std::optional<Asked> asked = askedBy(request);
  if (!asked || crcCheckOf(request) != CrcCheck::Ok) return unknownFrame();
  if (isPoll(*asked)) return said("dotaz čtečky karet");
  if (isCardNumberRead(*asked)) return said("čtení čísla karty");
  // The switch goes back along with the words, so the caller need not parse the coil out of the
  // text.
  if (const std::optional<CoilSwitch> coil = coilSwitchOf(request)) {
    return {commandWords(*coil), std::nullopt, coil};
  }
  return unknownFrame();
}

FrameReading readReply(std::span<const std::uint8_t> request, std::span<const std::uint8_t> reply) {
  const CrcCheck crc = crcCheckOf(reply);
  // Tested first, as a damaged frame may also have a wrong slave, function or length. A reply too
  // short for a CRC falls through to the unknown frame below.
  if (crc == CrcCheck::Bad) return said("CRC chybný");
  const std::optional<std::size_t> length = replyLength(request, reply);
  // From here on the length is exact, which keeps the fixed offsets used below inside the reply.
  if (crc != CrcCheck::Ok || !length || reply.size() != *length) return unknownFrame();
  if ((reply[1] & kExceptionBit) != 0) {
    return {cp1250("odmítnuto, výjimka ") + std::to_string(reply[2]), std::nullopt, std::nullopt};
  }
  // Safe to dereference: replyLength gave a length, which it does only for a request that askedBy
  // could read.
  const Asked asked = *askedBy(request);
  if (isPoll(asked)) return readerState(wordAt(reply, kReplyHead));
  if (isCardNumberRead(asked)) return cardNumberRead(reply);
  if (asked.function == kWriteCoils) return acknowledged(request, reply);
  return unknownFrame();
}

FrameReading readTerminalBytes(std::span<const std::uint8_t> bytes) {
  // The content is not interpreted; the count only picks the singular or plural, and no bytes take
  // the plural.
  return said(bytes.size() == 1 ? "bajt terminálu" : "bajty terminálu");
}

const std::string& noReplyMeaning() {
  // Converted once, on the first call; the reference returned stays valid until the program ends.
  static const std::string text = cp1250("bez odpovědi");
  return text;
}

}  // namespace quellarn
