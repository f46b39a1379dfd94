// Start-up and the quit button. The order matters: the start-up writes fire change events, so the order decides
// what each handler sees.
#include <array>
#include <string_view>

#include "platform/cp1250.h"
#include "window/main_window.h"

namespace quellarn {
namespace {

struct StartUpWrite {
  std::string_view field;
  std::string_view text;
};

// Edit10 must end as "00", which it does only because Edit11 is written after it.
constexpr std::array<StartUpWrite, 17> kStartUpWrites = {{
    {"Edit2", "00"},
    {"Edit4", "00"},
    {"Edit6", "0000"},
    {"Edit8", "0000"},
    {"Edit10", "0000"},
    {"Edit11", "0000"},
    {"Edit3", "00"},
    {"Edit5", "00"},
    {"Edit7", "00"},
    {"Edit9", "00"},
    {"Edit23", "0"},
    {"Edit26", "0"},
    {"Memo6", "0"},
    {"Edit15", ""},
    {"Edit16", "0"},
    {"Edit17", ""},
    {"Edit18", ""},
}};

}  // namespace

void TForm1::FormCreate(TObject*) {
  link_.scanPorts();
  link_.fillLists();
  Memo1.setText("");
  Memo5.setText("");
  Edit1.setText("");
  Button4.setEnabled(false);
  GroupBox3.setEnabled(false);
  Label18.setCaption(cp1250("COM je uzavřen...."));
  for (const StartUpWrite& write : kStartUpWrites) {
    dynamic_cast<TTextControl&>(*findControl(write.field)).setText(std::string(write.text));
  }
  assignments_.clearAssignments();
  Memo6.setText("");
  Timer1.setEnabled(true);
  exchange_.startUpExchange();
}

// Closing the window asks the workers to stop; the three assignment files keep what the web application wrote.
void TForm1::FormClose(TObject*) { requestPollStop(); }

void TForm1::Button5Click(TObject*) {
  services_.loop.quit();
  exchange_.quitExchange();
}

}  // namespace quellarn
