#include "window/main_window.h"

#include <ostream>
#include <stdexcept>

#include "access/timer_switch.h"
#include "modbus/request_sender.h"
#include "platform/cp1250.h"

namespace quellarn {
namespace {

const ControlDescription& describedAs(std::string_view name, ControlKind kind) {
  for (const ControlDescription& description : form1Description().controls) {
    if (description.name != name) continue;
    if (description.kind != kind) throw std::logic_error("control of another kind: " + std::string(name));
    return description;
  }
  throw std::logic_error("control not in the window's description: " + std::string(name));
}

}  // namespace

#define QUELLARN_CONSTRUCT_CONTROL(Kind, Name) Name(describedAs(#Name, Kind::kKind)),
TForm1::TForm1(FormServices services)
    : QUELLARN_FORM1_CONTROLS(QUELLARN_CONSTRUCT_CONTROL) services_(services),
      boxes_(services.loop),
      dispatch_(boxes_),
      requestFields_({{{Edit3, Edit2},
                       {Edit5, Edit4},
                       {Edit7, Edit6},
                       {Edit9, Edit8},
                       {Edit11, Edit10},
                       {Edit23, Edit22},
                       {Edit26, Edit24}}},
                     boxes_),
      cardTable_(services.cardTable),
      poller_(services.loop, services.clock,
              [this](const RequestPreset& preset) { dispatch_.run([&] { requestFields_.loadPreset(preset); }); }),
      commands_(poller_, [this](const RequestPreset& preset) { requestFields_.loadPreset(preset); }, Memo6),
      recognizer_({Memo1, Edit16, Edit17, Edit18, Edit15}, poller_, commands_),
      terminal_({Edit1, CheckBox5, CheckBox4, Memo1}, port_),
      exchangeFiles_(services.exchangeDir, services.echo, services.diagnostics, boxes_),
      exportFiles_(exchangeFiles_),
      assignments_(Edit21, exportFiles_),
      exchange_(exchangeFiles_, assignments_, commands_, services.wallClock,
                {Edit12, Edit13, Edit14, Edit25, Edit31, Memo2, Memo7}),
      link_({ComboBox1,
             {ComboBox2, ComboBox3, ComboBox4, ComboBox5},
             CheckBox1,
             Label18,
             Button3,
             Button4,
             GroupBox1,
             GroupBox3},
            services.ports, port_, services.pauseWindowThread,
            {.startReceiver = [this] { receiver_.Start(); }, .connected = [this] { poller_.restartIfStopped(); },
             .disconnected = [this] { poller_.requestStop(); },
             .linkEvent = [&out = services.diagnostics](const std::string& line) { out << line << '\n'; }}),
      receiver_(link_.receiverPort(), services.loop,
                [this](const std::string& piece) { dispatch_.run([&] { Memo1.append(piece); }); }) {
  collectControls();
  wireEvents();
  for (TTimer* timer : {&Timer1, &Timer2, &Timer3}) timer->attach(services_.loop, dispatch_);
}
#undef QUELLARN_CONSTRUCT_CONTROL

TForm1::~TForm1() {
  for (TTimer* timer : {&Timer1, &Timer2, &Timer3}) timer->detach();
  // A worker may be waiting for this thread; once released it ends whatever it was doing.
  services_.loop.releaseWorkers();
  receiver_.terminate();
  receiver_.WaitFor();
}

void TForm1::collectControls() {
#define QUELLARN_NAME_CONTROL(Kind, Name) byName_.emplace(#Name, &Name);
  QUELLARN_FORM1_CONTROLS(QUELLARN_NAME_CONTROL)
#undef QUELLARN_NAME_CONTROL
  for (const ControlDescription& description : form1Description().controls) {
    controls_.push_back(byName_.at(description.name));
  }
}

void TForm1::wireEvents() {
  auto notify = [this](void (TForm1::*handler)(TObject*)) {
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
  };
  Edit1.OnKeyPress = [this](TObject* sender, char& key) { Edit1KeyPress(sender, key); };
  Button1.OnClick = notify(&TForm1::Button1Click);
  Button2.OnClick = notify(&TForm1::Button2Click);
  Button3.OnClick = notify(&TForm1::Button3Click);
  Button4.OnClick = notify(&TForm1::Button4Click);
  Button5.OnClick = notify(&TForm1::Button5Click);
  Button6.OnClick = notify(&TForm1::Button6Click);
  Button8.OnClick = notify(&TForm1::Button8Click);
  Button9.OnClick = notify(&TForm1::Button9Click);
  Button10.OnClick = notify(&TForm1::Button10Click);
  Button11.OnClick = notify(&TForm1::Button11Click);
  Memo1.OnChange = notify(&TForm1::Memo1Change);
  Memo4.OnChange = notify(&TForm1::Memo4Change);
  Memo6.OnChange = notify(&TForm1::Memo6Change);
  Edit3.OnChange = notify(&TForm1::Edit3Change);
  Edit5.OnChange = notify(&TForm1::Edit5Change);
  Edit7.OnChange = notify(&TForm1::Edit7Change);
  Edit9.OnChange = notify(&TForm1::Edit9Change);
  Edit11.OnChange = notify(&TForm1::Edit11Change);
  Edit23.OnChange = notify(&TForm1::Edit23Change);
  Edit26.OnChange = notify(&TForm1::Edit26Change);
  Edit15.OnChange = notify(&TForm1::Edit15Change);
  Edit31.OnChange = notify(&TForm1::Edit31Change);
  Timer1.OnTimer = notify(&TForm1::Timer1Timer);
  // The file poll's timer shares the hidden button's click handler.
  Timer2.OnTimer = notify(&TForm1::Button11Click);
  Timer3.OnTimer = notify(&TForm1::Timer3Timer);
}

std::string_view TForm1::Caption() const { return form1Description().caption; }

TControl* TForm1::findControl(std::string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

TControl* TForm1::parentOf(const TControl& control) const {
  const std::string_view parent = control.description().parent;
  return parent.empty() ? nullptr : findControl(parent);
}

bool TForm1::acceptsInput(const TControl& control) const {
  for (const TControl* c = &control; c != nullptr; c = parentOf(*c)) {
    if (!c->Enabled()) return false;
  }
  return true;
}

void TForm1::operatorWrite(TTextControl& control, std::string text) {
  if (!acceptsInput(control)) return;
  dispatch_.run([&] { control.setText(std::move(text)); });
}

void TForm1::operatorWrite(TComboBox& control, std::string text) {
  if (!acceptsInput(control)) return;
  dispatch_.run([&] { control.setText(std::move(text)); });
}

void TForm1::operatorSelect(TComboBox& control, int index) {
  if (!acceptsInput(control)) return;
  dispatch_.run([&] { control.setItemIndex(index); });
}

void TForm1::operatorCheck(TCheckBox& control, bool checked) {
  if (!acceptsInput(control)) return;
  dispatch_.run([&] { control.setChecked(checked); });
}

void TForm1::operatorKeyPress(TEdit& control, char key) {
  if (!acceptsInput(control)) return;
  dispatch_.run([&] { control.keyPress(key); });
}

void TForm1::operatorClick(TButton& control) {
  if (!acceptsInput(control) || !control.Visible()) return;
  dispatch_.run([&] { control.Click(); });
}

// ---- Modbus request ----

void TForm1::Button8Click(TObject*) {
  recognizer_.requestSent(
      sendRequest({{&Edit2, &Edit4, &Edit6, &Edit8, &Edit10, &Edit22, &Edit24}, Memo1, Memo3, Memo4, Edit1}, port_));
}

void TForm1::Edit3Change(TObject*) { requestFields_.decimalChanged(0); }
void TForm1::Edit5Change(TObject*) { requestFields_.decimalChanged(1); }
void TForm1::Edit7Change(TObject*) { requestFields_.decimalChanged(2); }
void TForm1::Edit9Change(TObject*) { requestFields_.decimalChanged(3); }
void TForm1::Edit11Change(TObject*) { requestFields_.decimalChanged(4); }
void TForm1::Edit23Change(TObject*) { requestFields_.decimalChanged(5); }
void TForm1::Edit26Change(TObject*) { requestFields_.decimalChanged(6); }

// ---- Access control ----

void TForm1::Edit15Change(TObject*) { cardTable_.workerForCard(Edit15.Text(), Memo6); }

// Every send changes the CRC display: the sends release the poller's pauses.
void TForm1::Memo4Change(TObject*) { poller_.resume(); }

void TForm1::Timer1Timer(TObject*) {
  Button8.Click();
  Button11.Click();
  Button6.Click();
}

void TForm1::Button10Click(TObject*) {
  if (switchTimerByCaption(Button10, Timer1, "Události - Start")) Button8.Click();
}

void TForm1::Button9Click(TObject*) { switchTimerByCaption(Button9, Timer1, "Odeslat po 2s."); }

void TForm1::Timer3Timer(TObject*) { Edit16.setText("0"); }

// ---- Response recognizer ----

void TForm1::Memo1Change(TObject*) { recognizer_.logChanged(); }

// ---- Terminal ----

void TForm1::Edit1KeyPress(TObject*, char& Key) { terminal_.keyPressed(Key); }
void TForm1::Button1Click(TObject*) { terminal_.send(); }
void TForm1::Button2Click(TObject*) { Memo1.setText(""); }

// ---- Assignments and the exchange with the web application ----

void TForm1::Memo6Change(TObject*) {
  switchOnForWorker(assignments_, Memo6.Text(), exchange_.currentAssignment(), commands_);
}

void TForm1::Button6Click(TObject*) { assignments_.listAssignments(Memo5); }

void TForm1::Button11Click(TObject*) { exchange_.pollFiles(); }

void TForm1::Edit31Change(TObject*) { exchange_.endWorkNotice(Edit31.Text()); }

// ---- Serial link ----

void TForm1::Button3Click(TObject*) { link_.connect(); }
void TForm1::Button4Click(TObject*) { link_.disconnect(); }

}  // namespace quellarn
