#include <gtest/gtest.h>

#include <string>

#include "platform/port_map.h"

namespace quellarn {
namespace {

// A number without a mapping is the machine's own port of that number.
TEST(PortMap, UnmappedNumbersAreTtySDevicesCountedFromZero) {
  const PortMap ports({{3, "/dev/ttyUSB0"}});
  EXPECT_EQ(ports.pathOf("1"), "/dev/ttyS0");
  EXPECT_EQ(ports.pathOf("3"), "/dev/ttyUSB0");
  EXPECT_EQ(ports.pathOf("98"), "/dev/ttyS97");
  EXPECT_EQ(ports.pathOf("99"), "/dev/ttyS98");
  EXPECT_EQ(PortMap().pathOf("3"), "/dev/ttyS2");
}

}  // namespace
}  // namespace quellarn
