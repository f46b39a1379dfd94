/*
 * Checks the static description of the form: its window, the number and kinds of its controls,
 * their nesting, geometry and design states. The tests read one list of controls through
 * controls() and find(), and follow parent names from a control to its group boxes. Some tests
 * state rules over the whole list, while a parameterized suite compares chosen controls field by
 * field. Positions are relative to the parent, so a place on the form is the sum along the parent
 * chain.
 */
#include "window/form_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace quellarn {
namespace {

// Gives a view, not a copy. find() hands out pointers into it, and some callers take begin and end
// from separate calls, so the description must stay at one address between calls.
std::span<const ControlDescription> controls() { return form1Description().controls; }

// Gives the first control of that name, or null. Null is also the answer for the parent of a
// control that has none, which is how the walk in absolutePosition() ends.
const ControlDescription* find(std::string_view name) {
  const auto all = controls();
  const auto it = std::find_if(all.begin(), all.end(), [&](const ControlDescription& c) { return c.name == name; });
  return it == all.end() ? nullptr : &*it;
}

// Where a control sits in the form's client area, walking up through its group boxes.
std::pair<int, int> absolutePosition(const ControlDescription& control) {
  int left = control.place.left;
  int top = control.place.top;
  // The chain must be free of cycles or the walk would not end; EveryParentIsAnEarlierGroupBox
  // checks the order that rules them out.
  for (const ControlDescription* parent = find(control.parent); parent != nullptr; parent = find(parent->parent)) {
    left += parent->place.left;
    top += parent->place.top;
  }
  return {left, top};
}

// Takes a plain function pointer, so the lambdas passed in cannot capture. The result is sorted,
// which makes comparisons independent of the order of the list.
std::set<std::string> namesWhere(bool (*predicate)(const ControlDescription&)) {
  std::set<std::string> names;
  for (const ControlDescription& c : controls())
    if (predicate(c)) names.emplace(c.name);
  return names;
}

TEST(Form1Description, WindowItself) {
  const FormDescription& form = form1Description();
  EXPECT_EQ(form.name, "Form1");
  EXPECT_EQ(form.caption, "Quellarn v3.88");
  EXPECT_EQ(form.place.left, 88);
  EXPECT_EQ(form.place.top, 113);
  EXPECT_EQ(form.place.width, 864);
  EXPECT_EQ(form.place.height, 495);
  EXPECT_EQ(form.fontHeight, -11);
}

// Uniqueness matters because find() stops at the first match and would hide a second control of
// the same name.
TEST(Form1Description, NinetyEightUniquelyNamedControls) {
  EXPECT_EQ(controls().size(), 98u);
  std::set<std::string_view> names;
  for (const ControlDescription& c : controls()) EXPECT_TRUE(names.insert(c.name).second) << "duplicate " << c.name;
}

TEST(Form1Description, ControlsOfEachKind) {
  struct Row {
    ControlKind kind;
    std::size_t count;
  };
  const Row rows[] = {
      {ControlKind::Edit, 25},    {ControlKind::Memo, 7},     {ControlKind::Label, 29},    {ControlKind::Button, 10},
      {ControlKind::CheckBox, 3}, {ControlKind::ComboBox, 5}, {ControlKind::GroupBox, 16}, {ControlKind::Timer, 3},
  };
  // The counts add up to 98, the total checked above, so a control of a kind absent from these
  // rows cannot slip in while both tests pass.
  for (const Row& row : rows) {
    const auto count = std::count_if(controls().begin(), controls().end(),
                                     [&](const ControlDescription& c) { return c.kind == row.kind; });
    EXPECT_EQ(static_cast<std::size_t>(count), row.count) << "kind " << static_cast<int>(row.kind);
  }
}

// The map holds just the controls already passed, so a parent listed later counts as missing.
TEST(Form1Description, EveryParentIsAnEarlierGroupBox) {
  std::map<std::string_view, ControlKind> seen;
  for (const ControlDescription& c : controls()) {
    if (c.parent.empty()) {
      EXPECT_TRUE(c.name == "GroupBox4" || c.kind == ControlKind::Timer) << c.name << " lies on the bare form";
    } else {
      const auto parent = seen.find(c.parent);
      // Has to stop the test here, because the next line dereferences the iterator.
      ASSERT_NE(parent, seen.end()) << c.name << ": parent " << c.parent << " missing or later";
      EXPECT_EQ(parent->second, ControlKind::GroupBox) << c.name << ": parent " << c.parent;
    }
    // Added after its own check, so a control that names itself as parent fails too.
    seen.emplace(c.name, c.kind);
  }
}

TEST(Form1Description, EveryControlLiesInsideItsParent) {
  for (const ControlDescription& c : controls()) {
    // Timers have no size and would fail the checks for a positive width and height.
    if (c.kind == ControlKind::Timer) continue;
    const ControlDescription* parent = find(c.parent);
    // A control without a parent is measured against the form's own size.
    const Place outer =
        parent ? parent->place : Place{0, 0, form1Description().place.width, form1Description().place.height};
    EXPECT_GT(c.place.width, 0) << c.name;
    EXPECT_GT(c.place.height, 0) << c.name;
    EXPECT_GE(c.place.left, 0) << c.name;
    EXPECT_GE(c.place.top, 0) << c.name;
    // Only the outer width and height count, since a child's position starts from its parent's
    // corner. Touching the edge is allowed: Memo1 is 345 by 81 at 0, 0 in a GroupBox9 of the same
    // size.
    EXPECT_LE(c.place.left + c.place.width, outer.width) << c.name;
    EXPECT_LE(c.place.top + c.place.height, outer.height) << c.name;
  }
}

TEST(Form1Description, DesignStatesOutsideTheDefaults) {
  // Comparing whole sets catches both a control that lost its special state and one that gained it
  // by mistake.
  EXPECT_EQ(namesWhere([](const ControlDescription& c) { return !c.visible; }),
            (std::set<std::string>{"Button11", "Button6", "Edit31"}));
  EXPECT_EQ(namesWhere([](const ControlDescription& c) { return !c.enabled; }),
            (std::set<std::string>{"Timer1", "Timer3"}));
  EXPECT_EQ(namesWhere([](const ControlDescription& c) { return c.bold; }), (std::set<std::string>{"Label18"}));
  // Either property puts a control in the set; that Memo1 has both is checked by
  // ReceiveLogFillsItsFrameUpToFiftyPixels.
  EXPECT_EQ(namesWhere([](const ControlDescription& c) { return c.verticalScrollBar || c.maxHeight != 0; }),
            (std::set<std::string>{"Memo1"}));
  EXPECT_EQ(namesWhere([](const ControlDescription& c) { return c.fontHeight == -16; }),
            (std::set<std::string>{"Label18", "Label19", "Label29"}));
}

TEST(Form1Description, TimersTickEveryFiveSecondsOffTheScreen) {
  for (const ControlDescription& c : controls()) {
    if (c.kind != ControlKind::Timer) continue;
    EXPECT_EQ(c.interval, 5000) << c.name;
    EXPECT_TRUE(c.parent.empty()) << c.name;
    EXPECT_EQ(c.place.width, 0) << c.name;
    EXPECT_EQ(c.place.height, 0) << c.name;
  }
}

// Expected values for one control. The name is both the key for find() and the name of the
// generated test.
struct SpotCheck {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;
  Place place;
  std::string_view text;
  bool visible;
  bool enabled;
  int fontHeight;
};

// Keeps the test names readable where a parameter is printed.
void PrintTo(const SpotCheck& check, std::ostream* os) { *os << check.name; }

using enum ControlKind;

// Has at least one row for each of the eight kinds counted above, including hidden buttons and
// edits, a disabled timer and the three font heights -11, -13 and -16.
const SpotCheck kSpotChecks[] = {
    {"Button3", Button, "GroupBox4", {376, 416, 97, 25}, "Připojit", true, true, -11},
    {"Button4", Button, "GroupBox4", {480, 416, 97, 25}, "Odpojit", true, true, -11},
    {"Button6", Button, "GroupBox4", {696, 256, 33, 25}, "4", false, true, -11},
    {"Edit31", Edit, "GroupBox4", {648, 288, 81, 21}, "Edit31", false, true, -11},
    {"Label18", Label, "GroupBox17", {208, 37, 225, 19}, "Label18", true, true, -16},
    {"Label14", Label, "GroupBox3", {8, 168, 16, 16}, "ID:", true, true, -13},
    {"Label6", Label, "GroupBox12", {16, 16, 21, 16}, "Hex", true, true, -13},
    {"Label40", Label, "GroupBox24", {112, 16, 21, 16}, "Dec", true, true, -13},
    {"Label24", Label, "GroupBox21", {56, 16, 66, 13}, "Zaměstnanci", true, true, -11},
    {"Timer1", Timer, "", {0, 0, 0, 0}, "", true, false, -11},
    {"Timer2", Timer, "", {0, 0, 0, 0}, "", true, true, -11},
    {"Memo1", Memo, "GroupBox9", {0, 0, 345, 81}, "Memo1", true, true, -11},
    {"Memo4", Memo, "GroupBox16", {8, 16, 185, 25}, "Memo4", true, true, -11},
    {"GroupBox9", GroupBox, "GroupBox3", {8, 80, 345, 81}, "", true, true, -11},
    {"GroupBox3", GroupBox, "GroupBox4", {8, 176, 361, 265}, "Komunikace", true, true, -11},
    {"GroupBox1", GroupBox, "GroupBox4", {8, 8, 353, 169}, "Nastavení portu", true, true, -11},
    {"GroupBox21", GroupBox, "GroupBox17", {8, 72, 425, 73}, "Načtení dat ze souborů", true, true, -11},
    {"Edit3", Edit, "GroupBox10", {64, 16, 41, 21}, "Edit3", true, true, -11},
    {"ComboBox2", ComboBox, "GroupBox1", {64, 40, 273, 21}, "ComboBox2", true, true, -11},
    {"CheckBox5", CheckBox, "GroupBox3", {8, 56, 97, 17}, "Poslat jako číslo", true, true, -11},
};

class Form1Control : public ::testing::TestWithParam<SpotCheck> {};

TEST_P(Form1Control, MatchesItsDesign) {
  const SpotCheck& expected = GetParam();
  const ControlDescription* c = find(expected.name);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, expected.kind);
  EXPECT_EQ(c->parent, expected.parent);
  // The place is compared coordinate by coordinate, so a failure shows which one is off.
  EXPECT_EQ(c->place.left, expected.place.left);
  EXPECT_EQ(c->place.top, expected.place.top);
  EXPECT_EQ(c->place.width, expected.place.width);
  EXPECT_EQ(c->place.height, expected.place.height);
  // Compared byte for byte, so the accented captions match only while the description and this
  // table use the same encoding.
  EXPECT_EQ(c->text, expected.text);
  EXPECT_EQ(c->visible, expected.visible);
  EXPECT_EQ(c->enabled, expected.enabled);
  EXPECT_EQ(c->fontHeight, expected.fontHeight);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// each control can have one row at most.
INSTANTIATE_TEST_SUITE_P(Spots, Form1Control, ::testing::ValuesIn(kSpotChecks),
                         [](const ::testing::TestParamInfo<SpotCheck>& info) { return std::string(info.param.name); });

TEST(Form1Description, ReceiveLogFillsItsFrameUpToFiftyPixels) {
  const ControlDescription* memo1 = find("Memo1");
  ASSERT_NE(memo1, nullptr);
  EXPECT_TRUE(memo1->verticalScrollBar);
  // The limit is lower than the design height of 81 in the spot table; the description holds both
  // values side by side.
  EXPECT_EQ(memo1->maxHeight, 50);
}

TEST(Form1Description, PositionsAddUpThroughTheGroupBoxes) {
  struct Row {
    std::string_view name;
    std::pair<int, int> position;
  };
  // Memo1 starts at 0, 0 and adds GroupBox9 (8, 80), GroupBox3 (8, 176) and GroupBox4 (8, 0),
  // which gives 24, 256. Button3 lies directly in GroupBox4, so 376 becomes 384 and 416 stays.
  const Row rows[] = {{"Button3", {384, 416}}, {"Memo1", {24, 256}}, {"Edit21", {696, 360}}};
  for (const Row& row : rows) {
    const ControlDescription* c = find(row.name);
    ASSERT_NE(c, nullptr) << row.name;
    EXPECT_EQ(absolutePosition(*c), row.position) << row.name;
  }
}

}  // namespace
}  // namespace quellarn
