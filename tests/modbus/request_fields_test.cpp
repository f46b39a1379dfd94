/*
 * Checks the pairs of request fields, where a change in the decimal field rewrites its hexadecimal
 * twin. The tests write into a field as the operator does, then read the texts, the messages shown
 * and the recorded change events. They cover conversion and range warnings, refused and emptied
 * texts, unchanged texts and the loading of a preset. The order of events is checked as closely as
 * the final texts, because a message box opens in the middle of a change.
 */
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

constexpr std::string_view kRange255 = "Hodnota je mimo rozsah 0-255";
constexpr std::string_view kRange65535 = "Hodnota je mimo rozsah 0-65535";

// The texts stand in field order: slave, function, start register, count, data bytes, switch high,
// switch low.
constexpr RequestPreset kPollPreset = {"1", "3", "4", "1", "0", "0", "0"};

class FieldPairTest : public ::testing::Test, protected FormFixture {
 protected:
  // Both halves of each pair are watched, so a recorded list also shows which change set off
  // which: a change made inside another one's handler is indented by two more blanks.
  FieldPairTest() {
    for (const RequestFieldPair& pair : form.requestPairs) {
      events.watch(pair.decimal);
      events.watch(pair.hex);
    }
  }

  TEdit& decimal(RequestField field) { return form.requestPairs[field].decimal; }
  TEdit& twin(RequestField field) { return form.requestPairs[field].hex; }
  void type(TEdit& field, std::string_view text) { form.operatorWrite(field, std::string(text)); }

  EventRecorder events;
};

// One typed text with the twin and message it must give. The twin is filled with zeros to two or
// four digits but grows when the number needs more, as 1000 gives 3E8, and a negative number shows
// as 32-bit two's complement, so -1 gives FFFFFFFF.
struct Conversion {
  RequestField field;
  std::string_view typed;
  std::string_view twinText;
  std::string_view message;  // empty when none
};

TEST_F(FieldPairTest, TheDecimalFieldWritesItsTwinWarningOutsideItsRange) {
  static constexpr Conversion kRows[] = {
      {kSlaveField, "255", "FF", ""},
      {kSlaveField, "256", "100", kRange255},
      {kSlaveField, "-1", "FFFFFFFF", kRange255},
      {kSlaveField, "$10", "10", ""},
      {kSlaveField, "0x1f", "1F", ""},
      {kSlaveField, "  7", "07", ""},
      {kFunctionField, "15", "0F", ""},
      {kFunctionField, "256", "100", kRange255},
      {kStartRegisterField, "4", "0004", ""},
      {kStartRegisterField, "0004", "0004", ""},
      {kStartRegisterField, "65535", "FFFF", ""},
      {kStartRegisterField, "65536", "10000", kRange65535},
      {kStartRegisterField, "-1", "FFFFFFFF", kRange65535},
      {kCountField, "255", "00FF", ""},
      {kCountField, "300", "012C", kRange255},  // four digits, yet the narrow range
      {kDataBytesField, "2", "02", ""},
      {kDataBytesField, "1000", "3E8", kRange255},
      {kSwitchHighField, "255", "FF", ""},
      {kSwitchHighField, "-2", "FFFFFFFE", kRange255},
      {kSwitchLowField, "0", "00", ""},
      {kSwitchLowField, "256", "100", kRange255},
  };
  for (const Conversion& row : kRows) {
    SCOPED_TRACE(::testing::Message() << decimal(row.field).Name() << " " << row.typed);
    // A marker no conversion can produce, so that the twin's text seen while the box is open shows
    // whether it had been rewritten yet.
    twin(row.field).setText("old");
    // Messages pile up from row to row, and each row expects only its own.
    platform.clearShownMessages();
    Texts twinWhileShown;
    platform.setModalScript([&](const std::string&) { twinWhileShown.push_back(twin(row.field).Text()); });

    type(decimal(row.field), row.typed);
    EXPECT_EQ(decimal(row.field).Text(), row.typed);
    EXPECT_EQ(twin(row.field).Text(), row.twinText);
    // Leaving the range only warns: the typed text stays and the twin is still converted, as 256
    // gives 100.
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
  // The load happens inside the message box, while the change to 300 is still being handled. Going
  // on with the old value afterwards would leave 12C beside a decimal field that reads 1.
  platform.setModalScript([this](const std::string&) { form.loadPreset(kPollPreset); });
  type(decimal(kSlaveField), "300");
  EXPECT_EQ(messages(), Texts{std::string(kRange255)});
  EXPECT_EQ(decimal(kSlaveField).Text(), "1");
  EXPECT_EQ(twin(kSlaveField).Text(), "01");
}

TEST_F(FieldPairTest, TextThatIsNoNumberLeavesBothFieldsAsTheyAre) {
  struct Rejected {
    RequestField field;
    std::string_view typed;
  };
  // A blank behind the number is refused, although blanks in front of it are accepted in the
  // conversion rows above.
  static constexpr Rejected kRows[] = {
      {kSlaveField, "abc"}, {kSlaveField, "-"},           {kSlaveField, "$"},
      {kSlaveField, "1 "},  {kStartRegisterField, "1 2"}, {kCountField, "x"},
  };
  for (const Rejected& row : kRows) {
    SCOPED_TRACE(row.typed);
    // Starts each row from a valid number, so the twin holds a converted text that a refused one
    // could disturb.
    type(decimal(row.field), "5");
    const std::string twinBefore = twin(row.field).Text();
    platform.clearShownMessages();
    type(decimal(row.field), row.typed);
    EXPECT_EQ(messages(), Texts{std::string("'").append(row.typed).append("' is not a valid integer value")});
    EXPECT_EQ(decimal(row.field).Text(), row.typed);
    EXPECT_EQ(twin(row.field).Text(), twinBefore);
  }
}

struct Emptied {
  RequestField field;
  Texts events;  // emptying the field after it held 5
  std::string_view decimalText;
};

TEST_F(FieldPairTest, AnEmptiedFieldZeroesItsTwinOrItself) {
  // Two outcomes occur. In the slave field only the twin becomes 00 and the decimal field stays
  // empty. In the function field the handler writes 00 into the decimal field itself, and that
  // nested change then fills the twin, hence the third event.
  const Emptied kRows[] = {
      {kSlaveField, {"Edit3=", "  Edit2=00"}, ""},
      {kFunctionField, {"Edit5=", "  Edit5=00", "    Edit4=00"}, "00"},
      {kStartRegisterField, {"Edit7=", "  Edit7=0000", "    Edit6=0000"}, "0000"},
      {kCountField, {"Edit9=", "  Edit9=0000", "    Edit8=0000"}, "0000"},
      {kDataBytesField, {"Edit11=", "  Edit10=00"}, ""},
      {kSwitchHighField, {"Edit23=", "  Edit22=00"}, ""},
      {kSwitchLowField, {"Edit26=", "  Edit24=00"}, ""},
  };
  for (const Emptied& row : kRows) {
    SCOPED_TRACE(decimal(row.field).Name());
    type(decimal(row.field), "5");
    // Drops the events of typing 5, so that only those of the emptying are compared.
    events.take();
    type(decimal(row.field), "");
    EXPECT_EQ(events.take(), row.events);
    EXPECT_EQ(decimal(row.field).Text(), row.decimalText);
  }
  EXPECT_EQ(messages(), Texts{});
}

TEST_F(FieldPairTest, TypingKeyByKeyConvertsEveryIntermediateText) {
  Texts twinWhileShown;
  platform.setModalScript([&](const std::string&) { twinWhileShown.push_back(twin(kSlaveField).Text()); });
  Texts twinTexts;
  for (std::string_view typed : {"3", "30", "300"}) {
    type(decimal(kSlaveField), typed);
    twinTexts.push_back(twin(kSlaveField).Text());
  }
  // The steps are 3 to 03, 30 to 1E and 300 to 12C. Only the last leaves the range, and its box
  // opens while the twin still shows 1E from the step before.
  EXPECT_EQ(twinTexts, (Texts{"03", "1E", "12C"}));
  EXPECT_EQ(messages(), Texts{std::string(kRange255)});
  EXPECT_EQ(twinWhileShown, Texts{"1E"});
}

TEST_F(FieldPairTest, TheSameTextFiresNothingAndTheTwinKeepsWhatItHolds) {
  type(decimal(kSlaveField), "1");
  type(twin(kSlaveField), "7F");  // the twin has no handler: only its own change
  EXPECT_EQ(events.take(), (Texts{"Edit3=1", "  Edit2=01", "Edit2=7F"}));
  // Writing the text the field already holds is no change, so no handler runs and the twin's own
  // 7F survives.
  type(decimal(kSlaveField), "1");
  EXPECT_EQ(events.take(), Texts{});
  EXPECT_EQ(twin(kSlaveField).Text(), "7F");
}

TEST_F(FieldPairTest, APresetFillsEachTwinBeforeTheNextFieldAndOnlyOnce) {
  form.loadPreset(kPollPreset);
  EXPECT_EQ(events.take(), (Texts{"Edit3=1", "  Edit2=01", "Edit5=3", "  Edit4=03", "Edit7=4", "  Edit6=0004",
                                  "Edit9=1", "  Edit8=0001", "Edit11=0", "  Edit10=00", "Edit23=0", "  Edit22=00",
                                  "Edit26=0", "  Edit24=00"}));
  // Every text is already in place, so a repeated load must stay silent.
  form.loadPreset(kPollPreset);
  EXPECT_EQ(events.take(), Texts{});

  // "00" and "0" are different texts of the same number: the field changes, its twin does not.
  form.loadPreset({"1", "3", "4", "1", "00", "0", "0"});
  EXPECT_EQ(events.take(), Texts{"Edit11=00"});
}

}  // namespace
}  // namespace quellarn
