// The window on a real Windows serial port: COM5 and COM6 of the Wine prefix are joined by a cable, the window is
// connected to COM5 and the test plays slave 1 on COM6.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modbus/crc.h"
#include "platform/cp1250.h"
#include "platform/system_serial_ports.h"
#include "support/form_fixture.h"
#include "support/hex_dump.h"
#include "support/receive_log_text.h"

namespace quellarn {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using SteadyTime = std::chrono::steady_clock;

// Long enough for any machine to deliver over Wine; only a fault waits this long.
constexpr std::chrono::milliseconds kLinePatience{10000};

Bytes withCrc(Bytes frame) {
  std::uint16_t crc = 0xFFFF;
  for (const std::uint8_t byte : frame) crc = ModbusCrc16(crc, byte);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  return frame;
}

class SerialCable : public ::testing::Test, protected FormPlatform {
 protected:
  SerialCable() {
    form_.emplace(services(ports_));
    form().dispatch().run([this] { form().FormCreate(&form()); });
    SerialResult<std::unique_ptr<SerialDevice>> slave = openSerialDevice("\\\\.\\COM6", {});
    if (slave.ok()) slave_ = std::move(slave.value());
  }
  ~SerialCable() override {
    // The window's receiver thread ends before the ports go.
    form_.reset();
  }

  TForm1& form() { return *form_; }

  // What the slave's end received within the patience, at most `count` bytes.
  Bytes slaveReceives(std::size_t count) {
    Bytes bytes;
    const auto deadline = SteadyTime::now() + kLinePatience;
    while (bytes.size() < count && SteadyTime::now() < deadline) {
      if (const std::optional<std::uint8_t> byte = slave_->readByte()) bytes.push_back(*byte);
    }
    return bytes;
  }
  // Applies the receiver's appends until the receive log reads `expected`, or the patience is over.
  bool logReaches(const std::string& expected) {
    const auto deadline = SteadyTime::now() + kLinePatience;
    while (form().Memo1.Text() != expected && SteadyTime::now() < deadline) platform.applyPosted(50ms);
    return form().Memo1.Text() == expected;
  }

  SystemSerialPorts ports_{PortMap{}};
  std::unique_ptr<SerialDevice> slave_;
  std::optional<TForm1> form_;
};

// The receiver's reads must come back on an idle line, or nothing could end them but a byte.
TEST_F(SerialCable, AnIdleReadComesBackAfterItsTimeOut) {
  ASSERT_NE(slave_, nullptr) << "COM6 did not open: is the cable laid?";
  for (int i = 0; i < 5; ++i) {
    const auto started = SteadyTime::now();
    EXPECT_EQ(slave_->readByte(), std::nullopt);
    const auto took = SteadyTime::now() - started;
    EXPECT_GE(took, 15ms);
    EXPECT_LT(took, 500ms);
  }
}

TEST_F(SerialCable, ARequestGoesOutByteForByteAndTheReplyReachesTheReceiveLog) {
  ASSERT_NE(slave_, nullptr) << "COM6 did not open: is the cable laid?";
  form().operatorWrite(form().ComboBox1, "COM5");
  form().operatorClick(form().Button3);
  ASSERT_EQ(form().Label18.Caption(), cp1250("COM5 je otevřen...."));

  // Slave 1, holding register 4, one register: the poll of the card reader.
  form().operatorWrite(form().Edit3, "1");
  form().operatorWrite(form().Edit5, "3");
  form().operatorWrite(form().Edit7, "4");
  form().operatorWrite(form().Edit9, "1");
  form().operatorClick(form().Button8);
  EXPECT_EQ(hexDump(slaveReceives(11)), hexDump(withCrc({0x01, 0x03, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00})));

  const Bytes reply = withCrc({0x01, 0x03, 0x02, 0x00, 0xFF});
  slave_->write(reply);
  EXPECT_TRUE(logReaches(testing::logTextOf(reply))) << "log: " << form().Memo1.Text();

  form().operatorClick(form().Button4);
  EXPECT_EQ(form().Label18.Caption(), cp1250("COM5 je uzavřen...."));
}

}  // namespace
}  // namespace quellarn
