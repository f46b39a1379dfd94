// The window's sends reach the traffic monitor as they reach the line, and only then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "support/form_fixture.h"
#include "support/traffic_recorder.h"

namespace quellarn {
namespace {

using Lines = std::vector<std::string>;

class TrafficTaps : public ::testing::Test, protected FormFixture {
 protected:
  TrafficTaps() {
    // The form belongs to the base class and outlives the recorder member, so the destructor has
    // to unsubscribe before the members go.
    form.traffic().subscribe(recorder);
    form.GroupBox3.setEnabled(true);
    // Slave 1, function 3, register 4, count 1 and three zero bytes: Button8 sends them as 01 03
    // 00 04 00 01 00 00 00, followed by the CRC 47 0D.
    form.loadPreset({"1", "3", "4", "1", "00", "00", "00"});
  }
  ~TrafficTaps() override { form.traffic().unsubscribe(recorder); }

  testing::TrafficRecorder recorder;
};

TEST_F(TrafficTaps, EveryWriteOnAnOpenPortIsToldAsItWent) {
  openPort();
  form.operatorClick(form.Button8);
  form.operatorWrite(form.Edit1, "AB");
  form.operatorClick(form.Button1);
  // With CheckBox4 on, the key press below sends its byte, 0x78, without a click on Button1.
  form.operatorCheck(form.CheckBox4, true);
  form.operatorKeyPress(form.Edit1, 'x');

  EXPECT_EQ(port.hexBlocks(), (Lines{"01 03 00 04 00 01 00 00 00 47 0D", "41 42", "ahead 78"}));
  EXPECT_EQ(recorder.lines, (Lines{"→ 01 03 00 04 00 01 00 00 00 47 0D | dotaz čtečky karet",
                                   "← bez odpovědi", "→ 41 42 | bajty terminálu", "→ 78 | bajt terminálu"}));
  // Three writes went out, but only the one from Button8 counts as a request.
  EXPECT_EQ(form.traffic().health().requestsSent, 1U);
}

TEST_F(TrafficTaps, WithoutAnOpenPortNothingIsTold) {
  form.operatorClick(form.Button8);
  form.operatorWrite(form.Edit1, "AB");
  form.operatorClick(form.Button1);
  EXPECT_TRUE(recorder.lines.empty());
  EXPECT_EQ(form.traffic().health().requestsSent, 0U);
}

}  // namespace
}  // namespace quellarn
