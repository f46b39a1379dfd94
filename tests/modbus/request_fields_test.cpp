#include "modbus/request_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/event_recorder.h"
#include "support/form_fixture.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;
using Field = TEdit TForm1::*;

constexpr std::string_view kRange255 = "Hodnota je mimo rozsah 0-255";
constexpr std::string_view kRange65535 = "Hodnota je mimo rozsah 0-65535";

constexpr RequestPreset kPollPreset = {"1", "3", "4", "1", "0", "0", "0"};

class FieldPairTest : public ::testing::Test, protected FormFixture {
 protected:
  FieldPairTest() {
    for (TEdit* field : {&form.Edit3, &form.Edit2, &form.Edit5, &form.Edit4, &form.Edit7, &form.Edit6, &form.Edit9,
                         &form.Edit8, &form.Edit11, &form.Edit10, &form.Edit23, &form.Edit22, &form.Edit26,
                         &form.Edit24}) {
      events.watch(*field);
    }
  }

  void type(Field field, std::string_view text) { form.operatorWrite(form.*field, std::string(text)); }
  const std::string& text(Field field) { return (form.*field).Text(); }

  EventRecorder events;
};

struct Conversion {
  Field decimal;
  Field twin;
  std::string_view typed;
  std::string_view twinText;
  std::string_view message;  // empty when none
};

TEST_F(FieldPairTest, TheDecimalFieldWritesItsTwinWarningOutsideItsRange) {
  static constexpr Conversion kRows[] = {
      {&TForm1::Edit3, &TForm1::Edit2, "255", "FF", ""},
      {&TForm1::Edit3, &TForm1::Edit2, "256", "100", kRange255},
      {&TForm1::Edit3, &TForm1::Edit2, "-1", "FFFFFFFF", kRange255},
      {&TForm1::Edit3, &TForm1::Edit2, "$10", "10", ""},
      {&TForm1::Edit3, &TForm1::Edit2, "0x1f", "1F", ""},
      {&TForm1::Edit3, &TForm1::Edit2, "  7", "07", ""},
      {&TForm1::Edit5, &TForm1::Edit4, "15", "0F", ""},
      {&TForm1::Edit5, &TForm1::Edit4, "256", "100", kRange255},
      {&TForm1::Edit7, &TForm1::Edit6, "4", "0004", ""},
      {&TForm1::Edit7, &TForm1::Edit6, "0004", "0004", ""},
      {&TForm1::Edit7, &TForm1::Edit6, "65535", "FFFF", ""},
      {&TForm1::Edit7, &TForm1::Edit6, "65536", "10000", kRange65535},
      {&TForm1::Edit7, &TForm1::Edit6, "-1", "FFFFFFFF", kRange65535},
      {&TForm1::Edit9, &TForm1::Edit8, "255", "00FF", ""},
      {&TForm1::Edit9, &TForm1::Edit8, "300", "012C", kRange255},  // four digits, yet the narrow range
      {&TForm1::Edit11, &TForm1::Edit10, "2", "02", ""},
      {&TForm1::Edit11, &TForm1::Edit10, "1000", "3E8", kRange255},
      {&TForm1::Edit23, &TForm1::Edit22, "255", "FF", ""},
      {&TForm1::Edit23, &TForm1::Edit22, "-2", "FFFFFFFE", kRange255},
      {&TForm1::Edit26, &TForm1::Edit24, "0", "00", ""},
      {&TForm1::Edit26, &TForm1::Edit24, "256", "100", kRange255},
  };
  for (const Conversion& row : kRows) {
    SCOPED_TRACE(::testing::Message() << (form.*row.decimal).Name() << " " << row.typed);
    (form.*row.twin).setText("old");
    platform.clearShownMessages();
    Texts twinWhileShown;
    platform.setModalScript([&](const std::string&) { twinWhileShown.push_back(text(row.twin)); });

    type(row.decimal, row.typed);
    EXPECT_EQ(text(row.decimal), row.typed);
    EXPECT_EQ(text(row.twin), row.twinText);
    if (row.message.empty()) {
      EXPECT_EQ(messages(), Texts{});
    } else {
      EXPECT_EQ(messages(), Texts{std::string(row.message)});
      EXPECT_EQ(twinWhileShown, Texts{"old"});  // the box comes before the twin's new text
    }
  }
}

// Ticks and the poller's loads go on while the range box is open; a load there gives the field a new text and its
// twin, and the value typed before must not overwrite that twin once the box is closed.
TEST_F(FieldPairTest, ALoadWhileTheRangeBoxIsOpenKeepsTheTwinOfTheLoadedText) {
  platform.setModalScript([this](const std::string&) { form.loadPreset(kPollPreset); });
  type(&TForm1::Edit3, "300");
  EXPECT_EQ(messages(), Texts{std::string(kRange255)});
  EXPECT_EQ(text(&TForm1::Edit3), "1");
  EXPECT_EQ(text(&TForm1::Edit2), "01");
}

TEST_F(FieldPairTest, TextThatIsNoNumberLeavesBothFieldsAsTheyAre) {
  struct Rejected {
    Field decimal;
    Field twin;
    std::string_view typed;
  };
  static constexpr Rejected kRows[] = {
      {&TForm1::Edit3, &TForm1::Edit2, "abc"}, {&TForm1::Edit3, &TForm1::Edit2, "-"},
      {&TForm1::Edit3, &TForm1::Edit2, "$"},   {&TForm1::Edit3, &TForm1::Edit2, "1 "},
      {&TForm1::Edit7, &TForm1::Edit6, "1 2"}, {&TForm1::Edit9, &TForm1::Edit8, "x"},
  };
  for (const Rejected& row : kRows) {
    SCOPED_TRACE(row.typed);
    type(row.decimal, "5");
    const std::string twinBefore = text(row.twin);
    platform.clearShownMessages();
    type(row.decimal, row.typed);
    EXPECT_EQ(messages(), Texts{std::string("'").append(row.typed).append("' is not a valid integer value")});
    EXPECT_EQ(text(row.decimal), row.typed);
    EXPECT_EQ(text(row.twin), twinBefore);
  }
}

struct Emptied {
  Field decimal;
  Texts events;  // emptying the field after it held 5
  std::string_view decimalText;
};

TEST_F(FieldPairTest, AnEmptiedFieldZeroesItsTwinOrItself) {
  const Emptied kRows[] = {
      {&TForm1::Edit3, {"Edit3=", "  Edit2=00"}, ""},
      {&TForm1::Edit5, {"Edit5=", "  Edit5=00", "    Edit4=00"}, "00"},
      {&TForm1::Edit7, {"Edit7=", "  Edit7=0000", "    Edit6=0000"}, "0000"},
      {&TForm1::Edit9, {"Edit9=", "  Edit9=0000", "    Edit8=0000"}, "0000"},
      {&TForm1::Edit11, {"Edit11=", "  Edit10=00"}, ""},
      {&TForm1::Edit23, {"Edit23=", "  Edit22=00"}, ""},
      {&TForm1::Edit26, {"Edit26=", "  Edit24=00"}, ""},
  };
  for (const Emptied& row : kRows) {
    SCOPED_TRACE((form.*row.decimal).Name());
    type(row.decimal, "5");
    events.take();
    type(row.decimal, "");
    EXPECT_EQ(events.take(), row.events);
    EXPECT_EQ(text(row.decimal), row.decimalText);
  }
  EXPECT_EQ(messages(), Texts{});
}

TEST_F(FieldPairTest, TypingKeyByKeyConvertsEveryIntermediateText) {
  Texts twinWhileShown;
  platform.setModalScript([&](const std::string&) { twinWhileShown.push_back(form.Edit2.Text()); });
  Texts twin;
  for (std::string_view typed : {"3", "30", "300"}) {
    type(&TForm1::Edit3, typed);
    twin.push_back(form.Edit2.Text());
  }
  EXPECT_EQ(twin, (Texts{"03", "1E", "12C"}));
  EXPECT_EQ(messages(), Texts{std::string(kRange255)});
  EXPECT_EQ(twinWhileShown, Texts{"1E"});
}

TEST_F(FieldPairTest, TheSameTextFiresNothingAndTheTwinKeepsWhatItHolds) {
  type(&TForm1::Edit3, "1");
  type(&TForm1::Edit2, "7F");  // the twin has no handler: only its own change
  EXPECT_EQ(events.take(), (Texts{"Edit3=1", "  Edit2=01", "Edit2=7F"}));
  type(&TForm1::Edit3, "1");
  EXPECT_EQ(events.take(), Texts{});
  EXPECT_EQ(form.Edit2.Text(), "7F");
}

TEST_F(FieldPairTest, APresetFillsEachTwinBeforeTheNextFieldAndOnlyOnce) {
  form.loadPreset(kPollPreset);
  EXPECT_EQ(events.take(), (Texts{"Edit3=1", "  Edit2=01", "Edit5=3", "  Edit4=03", "Edit7=4", "  Edit6=0004",
                                  "Edit9=1", "  Edit8=0001", "Edit11=0", "  Edit10=00", "Edit23=0", "  Edit22=00",
                                  "Edit26=0", "  Edit24=00"}));
  form.loadPreset(kPollPreset);
  EXPECT_EQ(events.take(), Texts{});

  // "00" and "0" are different texts of the same number: the field changes, its twin does not.
  form.loadPreset({"1", "3", "4", "1", "00", "0", "0"});
  EXPECT_EQ(events.take(), Texts{"Edit11=00"});
}

}  // namespace
}  // namespace quellarn
