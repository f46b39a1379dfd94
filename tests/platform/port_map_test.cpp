/*
 * Checks how number text becomes a device path, or no path when the text is not a plain positive
 * decimal number. Each table row runs as a test of its own against a map with entries for 3 and
 * 12. Well-formed numbers without a mapping are left out, since their path depends on the
 * platform.
 */
#include "platform/port_map.h"

#include <gtest/gtest.h>

namespace quellarn {
namespace {

struct PortCase {
  const char* name;
  const char* number;
  std::optional<std::string> path;
};
// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const PortCase& row, std::ostream* out) { *out << row.name; }


class PortMapResolves : public ::testing::TestWithParam<PortCase> {};

TEST_P(PortMapResolves, NumberTextToPath) {
  const PortMap ports({{3, "/dev/ttyUSB0"}, {12, "/dev/serial/by-id/usb-adapter"}});
  EXPECT_EQ(ports.pathOf(GetParam().number), GetParam().path);
}

// The text must match exactly: "07" is refused although its value is 7, and 99999999999 is beyond
// a 32-bit int's 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Table, PortMapResolves,
    ::testing::Values(PortCase{"Mapped", "3", "/dev/ttyUSB0"},
                      PortCase{"MappedTwoDigits", "12", "/dev/serial/by-id/usb-adapter"},
                      PortCase{"Empty", "", std::nullopt},
                      PortCase{"Zero", "0", std::nullopt},
                      PortCase{"LeadingZero", "07", std::nullopt},
                      PortCase{"LetterAfterDigit", "1a", std::nullopt},
                      PortCase{"LetterOnly", "x", std::nullopt},
                      PortCase{"LeadingBlank", " 1", std::nullopt},
                      PortCase{"TrailingBlank", "1 ", std::nullopt},
                      PortCase{"Negative", "-1", std::nullopt},
                      PortCase{"Plus", "+1", std::nullopt},
                      PortCase{"PathLike", "/../x", std::nullopt},
                      PortCase{"TooLargeForAnInt", "99999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quellarn
