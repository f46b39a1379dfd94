/*
 * Adds a record's three codes as unsigned numbers, because signed overflow would be undefined
 * while unsigned sums wrap modulo 2^32.
 */
#include "access/assignment_record.h"

#include <initializer_list>

#include "platform/conversions.h"

namespace quellarn {

std::int32_t accessCodeOf(const AssignmentRecord& record) {
  std::uint32_t sum = 0;
  for (std::string_view code : {fieldText(record.worker), fieldText(record.cubicle), fieldText(record.line)}) {
    sum += static_cast<std::uint32_t>(atol32(code));
  }
  return static_cast<std::int32_t>(sum);
}

}  // namespace quellarn
