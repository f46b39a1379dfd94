/*
 * Checks which coil belongs to an access code and what each output command does to the window. The
 * table is tested alone, over every code it should hold and a range around them. The commands then
 * run on a real form, where the pause count, the seven decimal request fields and the worker field
 * are compared before and after. A command that pauses must do so before it writes a field, or the
 * poller could load its own request over a half-written command.
 */
#include "access/output_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "access_form.h"

namespace quellarn {
namespace {


// Each coil's codes: worker hundreds plus the same last two digits (cubicle plus line).
struct CoilCodes {
  std::string_view coil;
  std::int32_t lastTwoDigits;
  int highestWorker;  // workers 1 (100) up to this one
};

constexpr CoilCodes kCoils[] = {
    {"1", 2, 2},   {"2", 3, 2},   {"3", 4, 2},   {"4", 6, 2},   {"5", 7, 2},   {"6", 10, 3},
    {"7", 11, 3},  {"8", 22, 4},  {"9", 23, 4},  {"10", 25, 4}, {"11", 26, 4}, {"12", 36, 5},
};

TEST(OutputCommandTable, EveryCodeHasItsCoil) {
  for (const CoilCodes& row : kCoils) {
    for (int worker = 1; worker <= row.highestWorker; ++worker) {
      // For example, worker 3 with last digits 10 gives 310, which is coil 6.
      const std::int32_t code = 100 * worker + row.lastTwoDigits;
      EXPECT_EQ(coilForAccessCode(code), row.coil) << code;
    }
  }
}

TEST(OutputCommandTable, NoOtherCodeHasARow) {
  int withRow = 0;
  for (std::int32_t code = -1000; code <= 1000; ++code) {
    if (coilForAccessCode(code)) ++withRow;
  }
  // The sum of highestWorker over kCoils: five coils with 2 workers, two with 3, four with 4 and
  // one with 5 give 10 + 6 + 16 + 5 = 37. A coil added to the table changes this number too.
  EXPECT_EQ(withRow, 37);
  for (std::int32_t code : {0, 105, 112, -1, -102, 2147483647}) EXPECT_EQ(coilForAccessCode(code), std::nullopt) << code;
}

// What each command does to the pause count, the request fields and the worker field, and that its pause comes before
// its first field write.
class OutputCommandEffects : public AccessForm {
 protected:
  OutputCommandEffects() {
    // The observers are attached after AccessForm has loaded its zeros, so that load is not taken
    // for a command's first write.
    for (const RequestFieldPair& field : form.requestPairs) {
      field.decimal.observe([this](Property property) {
        // Only the first change is kept. Later ones would also see the raised count and could hide
        // a pause that came too late.
        if (property == Property::Text && !countAtFirstWrite) countAtFirstWrite = form.pollPauseCount();
      });
    }
    form.workerField.setText("100");
  }
  std::optional<int> countAtFirstWrite;
};

struct CommandCase {
  const char* name;
  std::function<void(OutputCommands&)> run;
  int pauses;
  std::optional<RequestPreset> loads;  // none: the request fields stay as they are
  bool emptiesMemo6;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

class OutputCommandCases : public OutputCommandEffects, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(OutputCommandCases, PausesLoadsAndEmpties) {
  const CommandCase& c = GetParam();
  const int before = form.pollPauseCount();
  const RequestTexts fieldsBefore = requestTexts();

  c.run(form.commands());

  EXPECT_EQ(form.pollPauseCount() - before, c.pauses);
  EXPECT_EQ(requestTexts(), c.loads ? textsOf(*c.loads) : fieldsBefore);
  if (c.loads) {
    // The window starts with a count of 1, so switching on 102 must show 2 when the first field
    // changes. Reading a card takes no pause and must show 1.
    EXPECT_EQ(countAtFirstWrite, before + c.pauses) << "the pause comes before the first field write";
  }
  EXPECT_EQ(form.workerField.Text(), c.emptiesMemo6 ? "" : "100");
}

RequestPreset coilOn(std::string_view coil) { return {"1", "15", coil, "1", "2", "255", "0"}; }
RequestPreset coilOff(std::string_view coil) { return {"1", "15", coil, "1", "2", "0", "0"}; }

CommandCase switchOn(const char* name, std::int32_t code, int pauses, std::optional<RequestPreset> loads) {
  // The code is captured by value because the lambda runs long after this function has returned.
  return {name, [code](OutputCommands& c) { c.loadSwitchOn(code); }, pauses, loads, false};
}
CommandCase switchOff(const char* name, std::int32_t code, int pauses, std::optional<RequestPreset> loads) {
  return {name, [code](OutputCommands& c) { c.loadSwitchOff(code); }, pauses, loads, true};
}

// Code 0 neither pauses nor loads, while any other code without a row, even a negative one, pauses
// and loads nothing. Switching off empties the worker field in each of these cases; switching on
// never does.
INSTANTIATE_TEST_SUITE_P(
    Commands, OutputCommandCases,
    ::testing::Values(switchOn("SwitchOn102", 102, 1, coilOn("1")),
                    switchOn("SwitchOn136", 136, 1, coilOn("12")),
                    switchOn("SwitchOn436", 436, 1, coilOn("12")),
                    switchOn("SwitchOn536", 536, 1, coilOn("12")),
                    switchOn("SwitchOn105NoRow", 105, 1, std::nullopt),
                    switchOn("SwitchOn112NoRow", 112, 1, std::nullopt),
                    switchOn("SwitchOnNegativeNoRow", -1, 1, std::nullopt),
                    switchOn("SwitchOnZeroDoesNothing", 0, 0, std::nullopt),
                    switchOff("SwitchOff102", 102, 1, coilOff("1")),
                    switchOff("SwitchOff105NoRow", 105, 1, std::nullopt),
                    switchOff("SwitchOffZeroOnlyEmpties", 0, 0, std::nullopt),
                    CommandCase{"AlarmOn", [](OutputCommands& c) { c.loadAlarmOn(); }, 1, coilOn("13"), false},
                    CommandCase{"AlarmOff", [](OutputCommands& c) { c.loadAlarmOff(); }, 1, coilOff("13"), false},
                    CommandCase{"CardReadDoesNotPause", [](OutputCommands& c) { c.loadCardRead(); }, 0,
                                RequestPreset{"1", "3", "2", "2", "0", "0", "0"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OutputCommandEffects, SwitchOffAfterSwitchOnChangesOnlyTheHighByteThenEmptiesMemo6) {
  form.commands().loadSwitchOn(102);
  std::vector<std::string_view> changed;
  // Watching starts after the switch-on, so only the switch-off is recorded. The two presets
  // differ in one text, 255 against 0, and fields that keep their text report nothing.
  for (TControl* control : form.controls()) {
    control->observe([&changed, control](Property property) {
      if (property == Property::Text) changed.push_back(control->Name());
    });
  }
  form.commands().loadSwitchOff(102);
  // Edit22 is the high byte's hexadecimal twin.
  EXPECT_EQ(changed, (std::vector<std::string_view>{"Edit23", "Edit22", "Memo6"}));
}

TEST_F(OutputCommandEffects, AlarmOnTwiceNeedsTwoResumes) {
  form.requestCrcShown.setText("");  // the first resume: the poller runs
  ASSERT_EQ(form.pollPauseCount(), 0);
  form.commands().loadAlarmOn();
  // The second command loads the same texts and changes no field, yet it still adds a pause. Each
  // later change of the CRC display takes back just one, from 2 to 1 and then to 0.
  form.commands().loadAlarmOn();
  EXPECT_EQ(form.pollPauseCount(), 2);
  form.requestCrcShown.append("1");
  EXPECT_EQ(form.pollPauseCount(), 1);
  form.requestCrcShown.append("2");
  EXPECT_EQ(form.pollPauseCount(), 0);
}

}  // namespace
}  // namespace quellarn
