#include <gtest/gtest.h>

#include <string>

#include "platform/port_map.h"

namespace quellarn {
namespace {

// A number without a mapping is the machine's own port of that number.
TEST(PortMap, UnmappedNumbersAreComDevicesOfTheSameNumber) {
  const PortMap ports({{3, "\\\\.\\CNCA0"}});
  EXPECT_EQ(ports.pathOf("1"), "\\\\.\\COM1");
  EXPECT_EQ(ports.pathOf("3"), "\\\\.\\CNCA0");
  EXPECT_EQ(ports.pathOf("12"), "\\\\.\\COM12");
  EXPECT_EQ(ports.pathOf("98"), "\\\\.\\COM98");
  EXPECT_EQ(ports.pathOf("99"), "\\\\.\\COM99");
  EXPECT_EQ(PortMap().pathOf("3"), "\\\\.\\COM3");
}

}  // namespace
}  // namespace quellarn
