/*
 * Describes the main window as one constant table and checks that table while compiling. Small
 * helpers turn a name, parent, place and text into a control description, kControls collects the
 * results, and kForm1 adds the form's own caption, place and font. The checks after them hold the
 * table against the macro list of controls, so neither can gain, lose or retype a control alone.
 * At run time the two functions at the end only hand out references into this constant data.
 */
#include "window/form_description.h"

#include <algorithm>
#include <array>

#include "platform/controls.h"
#include "window/form1_controls.h"

namespace quellarn {
namespace {

// The form's font height and the two larger ones some labels use.
constexpr int kPlainFont = -11;
// Labels in this font are 16 pixels high in the table and those in the large one 19, against 13
// for the plain font.
constexpr int kMediumFont = -13;
constexpr int kLargeFont = -16;

// Edits, memos and combo boxes start out holding their own name.
constexpr ControlDescription named(ControlKind kind, std::string_view name, std::string_view parent, Place place) {
  // The description keeps views of the name, parent and text, not copies, so what is passed must
  // last as long as the table does. String literals do. Fields not set here keep their defaults
  // from ControlDescription.
  return {.name = name, .kind = kind, .parent = parent, .place = place, .text = name};
}

constexpr ControlDescription edit(std::string_view name, std::string_view parent, Place place) {
  return named(ControlKind::Edit, name, parent, place);
}

constexpr ControlDescription memo(std::string_view name, std::string_view parent, Place place) {
  return named(ControlKind::Memo, name, parent, place);
}

constexpr ControlDescription comboBox(std::string_view name, std::string_view parent, Place place) {
  return named(ControlKind::ComboBox, name, parent, place);
}

// Unlike named, this takes the text apart from the name. The helpers for group boxes, buttons,
// check boxes, labels and timers all go through it, so a field they should share is set here.
constexpr ControlDescription captioned(ControlKind kind, std::string_view name, std::string_view parent, Place place,
                                       std::string_view caption) {
  return {.name = name, .kind = kind, .parent = parent, .place = place, .text = caption};
}

// The caption may be empty: GroupBox4 and GroupBox9 have none and serve as bare frames around
// other controls.
constexpr ControlDescription groupBox(std::string_view name, std::string_view parent, Place place,
                                      std::string_view caption) {
  return captioned(ControlKind::GroupBox, name, parent, place, caption);
}

constexpr ControlDescription button(std::string_view name, std::string_view parent, Place place,
                                    std::string_view caption) {
  return captioned(ControlKind::Button, name, parent, place, caption);
}

constexpr ControlDescription checkBox(std::string_view name, std::string_view parent, Place place,
                                      std::string_view caption) {
  return captioned(ControlKind::CheckBox, name, parent, place, caption);
}

// Widths are worked out by hand from the font. "Hex" in the medium font is 3 characters of 7
// pixels, so 21. "Byte:" would take 35 but gets 32, because it starts at 208 and Edit17 begins at
// 240. A new caption or font therefore needs a new width in its row.
constexpr ControlDescription label(std::string_view name, std::string_view parent, Place place,
                                   std::string_view caption, int fontHeight = kPlainFont) {
  ControlDescription control = captioned(ControlKind::Label, name, parent, place, caption);
  control.fontHeight = fontHeight;
  return control;
}

// Wraps the result of another helper, as in hidden(button(...)), and changes only its own copy. A
// hidden control stays in the table with its place and text, so it still counts in the checks
// below and can be looked up by name.
constexpr ControlDescription hidden(ControlDescription control) {
  control.visible = false;
  return control;
}

// Timers are not shown: no group box, no place, no text.
constexpr ControlDescription timer(std::string_view name, bool enabled) {
  // The empty parent alone does not mark a timer, since GroupBox4 has one as well. Code that tells
  // them apart has to look at the kind.
  ControlDescription control = captioned(ControlKind::Timer, name, "", {}, "");
  // Only Timer2 is described as enabled from the start. All three get the same interval, so a
  // timer that needs another one needs a parameter here.
  control.enabled = enabled;
  control.interval = 5000;
  return control;
}

// The receive log fills its frame but never grows past 50 pixels, and scrolls.
constexpr ControlDescription receiveLog() {
  // Places count from the parent's corner. This one repeats the full size of GroupBox9, 345 by 81,
  // so resizing that box means changing it here too. The limit of 50 is below the 81 given, so the
  // height in the place is not the height the log may take.
  ControlDescription control = memo("Memo1", "GroupBox9", {0, 0, 345, 81});
  control.verticalScrollBar = true;
  control.maxHeight = 50;
  return control;
}

// A function of its own because label() has no parameter for bold type. Its text starts as its own
// name, as with an edit. The width is set by the room and not by the text: it begins at 208, past
// the end of Memo7 at 193, and reaches 433 of the 441 pixels of GroupBox17.
constexpr ControlDescription statusLine() {
  ControlDescription control = label("Label18", "GroupBox17", {208, 37, 225, 19}, "Label18", kLargeFont);
  control.bold = true;
  return control;
}

// Label sizes are chosen to fit their text (about 6, 7 and 8 pixels a character for the three fonts),
// cut short where the next control begins.
constexpr auto kControls = std::to_array<ControlDescription>({
    groupBox("GroupBox4", "", {8, 0, 841, 459}, ""),

    groupBox("GroupBox1", "GroupBox4", {8, 8, 353, 169}, "Nastavení portu"),
    label("Label1", "GroupBox1", {8, 16, 54, 13}, "Com Port:"),
    label("Label2", "GroupBox1", {8, 40, 30, 13}, "Baud:"),
    label("Label3", "GroupBox1", {8, 64, 56, 13}, "Stop Bits:"),
    label("Label4", "GroupBox1", {8, 88, 42, 13}, "Parity:"),
    label("Label5", "GroupBox1", {8, 136, 56, 13}, "Data bits:"),
    comboBox("ComboBox1", "GroupBox1", {64, 16, 273, 21}),
    comboBox("ComboBox2", "GroupBox1", {64, 40, 273, 21}),
    comboBox("ComboBox3", "GroupBox1", {64, 64, 273, 21}),
    comboBox("ComboBox4", "GroupBox1", {64, 88, 273, 21}),
    checkBox("CheckBox1", "GroupBox1", {64, 112, 97, 17}, "Check Parity"),
    comboBox("ComboBox5", "GroupBox1", {64, 136, 273, 21}),

    groupBox("GroupBox3", "GroupBox4", {8, 176, 361, 265}, "Komunikace"),
    edit("Edit1", "GroupBox3", {8, 16, 345, 21}),
    checkBox("CheckBox4", "GroupBox3", {8, 40, 97, 17}, "Poslat jako znak"),
    checkBox("CheckBox5", "GroupBox3", {8, 56, 97, 17}, "Poslat jako číslo"),
    button("Button1", "GroupBox3", {184, 48, 75, 25}, "Odeslat"),
    button("Button2", "GroupBox3", {272, 48, 75, 25}, "Reset"),
    groupBox("GroupBox9", "GroupBox3", {8, 80, 345, 81}, ""),
    receiveLog(),
    label("Label14", "GroupBox3", {8, 168, 16, 16}, "ID:", kMediumFont),
    edit("Edit15", "GroupBox3", {24, 168, 81, 21}),
    label("Label13", "GroupBox3", {128, 168, 28, 16}, "Zap:", kMediumFont),
    edit("Edit16", "GroupBox3", {160, 168, 33, 21}),
    label("Label12", "GroupBox3", {208, 168, 32, 16}, "Byte:", kMediumFont),
    edit("Edit17", "GroupBox3", {240, 168, 25, 21}),
    label("Label11", "GroupBox3", {288, 168, 28, 16}, "Reg:", kMediumFont),
    edit("Edit18", "GroupBox3", {320, 168, 33, 21}),
    memo("Memo5", "GroupBox3", {8, 192, 345, 65}),

    button("Button3", "GroupBox4", {376, 416, 97, 25}, "Připojit"),
    button("Button4", "GroupBox4", {480, 416, 97, 25}, "Odpojit"),
    button("Button10", "GroupBox4", {624, 416, 97, 25}, "Události - Start"),
    button("Button5", "GroupBox4", {728, 416, 97, 25}, "Ukončit"),
    button("Button8", "GroupBox4", {600, 256, 33, 25}, "1"),
    button("Button9", "GroupBox4", {632, 256, 33, 25}, "2"),
    hidden(button("Button11", "GroupBox4", {664, 256, 33, 25}, "3")),
    hidden(button("Button6", "GroupBox4", {696, 256, 33, 25}, "4")),
    hidden(edit("Edit31", "GroupBox4", {648, 288, 81, 21})),
    memo("Memo6", "GroupBox4", {744, 360, 49, 21}),

    groupBox("GroupBox8", "GroupBox4", {376, 0, 457, 409}, "Modbus"),

    groupBox("GroupBox10", "GroupBox8", {8, 16, 113, 49}, "Slave"),
    edit("Edit2", "GroupBox10", {8, 16, 41, 21}),
    edit("Edit3", "GroupBox10", {64, 16, 41, 21}),

    groupBox("GroupBox11", "GroupBox8", {128, 16, 113, 49}, "Kód"),
    edit("Edit4", "GroupBox11", {8, 16, 41, 21}),
    edit("Edit5", "GroupBox11", {64, 16, 41, 21}),

    groupBox("GroupBox12", "GroupBox8", {248, 16, 201, 49}, "Startovací adresa registru"),
    label("Label6", "GroupBox12", {16, 16, 21, 16}, "Hex", kMediumFont),
    edit("Edit6", "GroupBox12", {40, 16, 57, 21}),
    label("Label7", "GroupBox12", {112, 16, 21, 16}, "Dec", kMediumFont),
    edit("Edit7", "GroupBox12", {136, 16, 57, 21}),

    groupBox("GroupBox13", "GroupBox8", {8, 64, 233, 57}, "Počet, data"),
    label("Label8", "GroupBox13", {24, 24, 21, 16}, "Hex", kMediumFont),
    edit("Edit8", "GroupBox13", {48, 24, 57, 21}),
    label("Label9", "GroupBox13", {136, 24, 21, 16}, "Dec", kMediumFont),
    edit("Edit9", "GroupBox13", {160, 24, 57, 21}),

    groupBox("GroupBox14", "GroupBox8", {248, 64, 201, 57}, "Data bytes"),
    label("Label35", "GroupBox14", {16, 24, 21, 16}, "Hex", kMediumFont),
    edit("Edit10", "GroupBox14", {40, 24, 57, 21}),
    label("Label36", "GroupBox14", {112, 24, 21, 16}, "Dec", kMediumFont),
    edit("Edit11", "GroupBox14", {136, 24, 57, 21}),

    groupBox("GroupBox23", "GroupBox8", {8, 128, 233, 49}, "Zap/Vyp - Horní byte"),
    label("Label37", "GroupBox23", {24, 16, 21, 16}, "Hex", kMediumFont),
    edit("Edit22", "GroupBox23", {48, 16, 57, 21}),
    label("Label38", "GroupBox23", {136, 16, 21, 16}, "Dec", kMediumFont),
    edit("Edit23", "GroupBox23", {160, 16, 57, 21}),

    groupBox("GroupBox24", "GroupBox8", {248, 128, 201, 49}, "Zap/Vyp - Dolní byte"),
    label("Label39", "GroupBox24", {16, 16, 21, 16}, "Hex", kMediumFont),
    edit("Edit24", "GroupBox24", {40, 16, 57, 21}),
    label("Label40", "GroupBox24", {112, 16, 21, 16}, "Dec", kMediumFont),
    edit("Edit26", "GroupBox24", {136, 16, 57, 21}),

    groupBox("GroupBox15", "GroupBox8", {8, 192, 233, 49}, "Přenášená data - decimálně"),
    memo("Memo3", "GroupBox15", {8, 16, 217, 25}),
    groupBox("GroupBox16", "GroupBox8", {248, 192, 201, 49}, "Kontrolní součet - decimálně"),
    memo("Memo4", "GroupBox16", {8, 16, 185, 25}),
    edit("Edit25", "GroupBox8", {256, 360, 49, 21}),

    groupBox("GroupBox17", "GroupBox8", {8, 248, 441, 153}, "Slave odezva bez adresy, kódu a CRC"),
    label("Label19", "GroupBox17", {8, 16, 32, 19}, "Čas:", kLargeFont),
    memo("Memo2", "GroupBox17", {8, 40, 81, 25}),
    label("Label29", "GroupBox17", {112, 16, 48, 19}, "Datum:", kLargeFont),
    memo("Memo7", "GroupBox17", {112, 40, 81, 25}),
    statusLine(),

    groupBox("GroupBox21", "GroupBox17", {8, 72, 425, 73}, "Načtení dat ze souborů"),
    label("Label20", "GroupBox21", {8, 40, 54, 13}, "Rozvodny:"),
    label("Label24", "GroupBox21", {56, 16, 66, 13}, "Zaměstnanci"),
    label("Label25", "GroupBox21", {128, 16, 36, 13}, "objekt"),
    label("Label26", "GroupBox21", {184, 16, 30, 13}, "Linka"),
    label("Label27", "GroupBox21", {240, 16, 18, 13}, "CRC"),
    label("Label21", "GroupBox21", {296, 16, 24, 13}, "Hash"),
    label("Label10", "GroupBox21", {352, 16, 24, 13}, "RFID"),
    edit("Edit12", "GroupBox21", {64, 40, 49, 21}),
    edit("Edit13", "GroupBox21", {128, 40, 49, 21}),
    edit("Edit14", "GroupBox21", {184, 40, 49, 21}),
    edit("Edit21", "GroupBox21", {296, 40, 49, 21}),

    timer("Timer1", false),
    timer("Timer2", true),
    timer("Timer3", false),
});

// GroupBox4 is the only shown control placed directly on the form, and the others reach it through
// their parents. It ends at 8 + 841 = 849 of the 864 pixels across and at 459 of the 495 down, so
// shrinking the form means checking that box first. Every group box stands in the table before the
// controls inside it, so a walk in table order meets each parent before its children. New rows
// should keep to that.
constexpr FormDescription kForm1{
    .name = "Form1",
    .caption = "Quellarn v3.88",
    .place = {88, 113, 864, 495},
    .fontHeight = kPlainFont,
    .controls = kControls,
};

// Counts instead of searching, so a missing control (0) fails as surely as one described twice
// (2). A wrong kind also gives 0. A second row with the same name but another kind still gives 1
// here, and it is the comparison of totals below that catches it.
constexpr bool describedOnceAs(std::string_view name, ControlKind kind) {
  return std::count_if(kControls.begin(), kControls.end(), [&](const ControlDescription& control) {
           return control.name == name && control.kind == kind;
         }) == 1;
}

// Each control of the window has its one design, of its kind; with as many designs as controls, none is left over.
#define QUELLARN_CHECK_DESIGN(Kind, Name) \
  static_assert(describedOnceAs(#Name, Kind::kKind), #Name " is not designed once as a " #Kind);
// Each entry becomes an assertion of its own, so a failure names the control: X(TEdit, Edit1)
// checks describedOnceAs("Edit1", TEdit::kKind). The name is compared as text and must be spelled
// alike in both places. In the total below, each entry adds +1 to the leading 0, and + binds
// tighter than ==, so the table's size is compared with the finished sum, 98.
QUELLARN_FORM1_CONTROLS(QUELLARN_CHECK_DESIGN)
#undef QUELLARN_CHECK_DESIGN
#define QUELLARN_COUNT_CONTROL(Kind, Name) +1
static_assert(kControls.size() == 0 QUELLARN_FORM1_CONTROLS(QUELLARN_COUNT_CONTROL),
              "a control is designed that TForm1 does not declare");
#undef QUELLARN_COUNT_CONTROL

}  // namespace

// The form is a compile-time constant, so the reference is good for the whole run, even while
// other static objects are still being built.
const FormDescription& form1Description() { return kForm1; }

// The name must be one from the table. For any other, find_if returns the end, which must not be
// dereferenced. The checks above prove that each name occurs once, so the first match is the only
// one. The search goes through the rows one by one, and the reference stays valid for the whole
// run.
const ControlDescription& form1Control(std::string_view name) {
  return *std::find_if(kControls.begin(), kControls.end(),
                       [&](const ControlDescription& control) { return control.name == name; });
}

}  // namespace quellarn
