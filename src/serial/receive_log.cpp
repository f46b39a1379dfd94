/*
 * Turns a received byte into decimal text, split for separate appends.
 */
#include "serial/receive_log.h"

#include "platform/conversions.h"

namespace quellarn {

std::vector<std::string> receiveLogPieces(std::uint8_t byte) {
  // Both zeros stay together, so 0 makes two pieces where 1 to 9 make three.
  if (byte == 0) return {"00", " "};
  if (byte < 10) return {"0", IntToStr(byte), " "};
  return {IntToStr(byte), " "};
}

}  // namespace quellarn
