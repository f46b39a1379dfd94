// The card's road, control by control (the two hand-offs between threads are marked).
// 1. The poll thread loads the reader's poll request into requestPairs (=> window thread); a sendTimer tick presses
//    sendButton, which empties receiveLog and sends the hexadecimal twins as one frame. Every send writes
//    requestCrcShown, whose change resumes the poller.
// 2. The receiver thread appends every byte of the reply to receiveLog (=> window thread). Each append runs the
//    recognizer: a poll reply with the reader's register at 0 pauses the poller and loads the card-number read into
//    requestPairs.
// 3. The next tick sends that read. Its reply puts the eight-character card number into cardNumber and then sets
//    cardLatch, so that the card is read once; a poll reply with the register at 1 releases the latch.
// 4. Nested inside that write, cardNumber's change finds the card's worker and writes the code into workerField.
// 5. workerField's change finds the worker's assignment, which the file poll took over from the web application, and
//    loads the switch-on command for its coil into requestPairs, pausing the poller.
// 6. The next tick puts the command on the wire; once the sends have resumed the poller as often as it was paused,
//    the poll request returns.
#include "window/main_window.h"

#include <ostream>

#include "access/timer_switch.h"
#include "modbus/request_sender.h"

namespace quellarn {

#define QUELLARN_CONSTRUCT_CONTROL(Kind, Name) Name(form1Control(#Name)),
TForm1::TForm1(FormServices services)
    : QUELLARN_FORM1_CONTROLS(QUELLARN_CONSTRUCT_CONTROL) services_(services),
      boxes_(services.loop),
      dispatch_(boxes_),
      traffic_(services.loop, services.wallClock),
      linkDiagnostics_(services.diagnostics),
      requestFields_(requestPairs, boxes_),
      cardTable_(services.cardTable),
      poller_(services.loop, services.clock,
              [this](const RequestPreset& preset) { dispatch_.run([&] { requestFields_.loadPreset(preset); }); }),
      commands_(poller_, [this](const RequestPreset& preset) { requestFields_.loadPreset(preset); }, workerField),
      recognizer_({.receiveLog = receiveLog,
                   .cardLatch = cardLatch,
                   .byteDigit = byteDigit,
                   .registerDigit = registerDigit,
                   .cardNumber = cardNumber},
                  {.pausePoller = [this] { poller_.pause(); }, .loadCardRead = [this] { commands_.loadCardRead(); }}),
      terminal_({.text = terminalLine,
                 .asNumber = sendAsNumberBox,
                 .asTyped = sendAsCharacterBox,
                 .receiveLog = receiveLog},
                port_, [this](std::span<const std::uint8_t> bytes) { traffic_.terminalSent(bytes); }),
      exchangeFiles_(services.exchangeDir, services.echo, services.diagnostics, boxes_),
      exportFiles_(exchangeFiles_),
      assignments_(hashField, exportFiles_),
      exchange_(exchangeFiles_, assignments_, commands_, services.wallClock,
                {.workerText = workerFromFile,
                 .cubicleText = cubicleFromFile,
                 .lineText = lineFromFile,
                 .workerCode = workerCodeField,
                 .endOfWork = endOfWorkField,
                 .time = timeShown,
                 .date = dateShown}),
      link_({.portName = portList,
             .lines = {.baudRate = baudRateList,
                       .stopBits = stopBitsList,
                       .parity = parityList,
                       .dataBits = dataBitsList},
             .checkParity = checkParityBox,
             .status = portStatus,
             .connect = connectButton,
             .disconnect = disconnectButton,
             .portSettings = portSettings,
             .communication = communication},
            services.ports, port_, services.pauseWindowThread,
            {.startReceiver = [this] { receiver_.Start(); },
             .connected =
                 [this] {
                   poller_.restartIfStopped();
                   tellLinkOpened();
                 },
             .disconnected =
                 [this] {
                   poller_.requestStop();
                   traffic_.linkClosed();
                 },
             .linkEvent = [&out = services.diagnostics](const std::string& line) { out << line << '\n'; }}),
      receiver_(link_.receiverPort(), services.loop,
                [this](const std::string& piece) { dispatch_.run([&] { receiveLog.append(piece); }); },
                SimpleThread::kPace,
                {.byteReceived = [this](std::uint8_t byte, bool quiet) { traffic_.byteReceived(byte, quiet); },
                 .deviceChanged = [this](DeviceChange change) { traffic_.deviceChanged(change); }}) {
  traffic_.subscribe(linkDiagnostics_);
  collectControls();
  wireEvents();
  for (TTimer* timer : {&sendTimer, &filePollTimer, &latchResetTimer}) timer->attach(services_.loop, dispatch_);
}
#undef QUELLARN_CONSTRUCT_CONTROL

TForm1::~TForm1() {
  for (TTimer* timer : {&sendTimer, &filePollTimer, &latchResetTimer}) timer->detach();
  // A worker may be waiting for this thread; once released it ends whatever it was doing.
  services_.loop.releaseWorkers();
  receiver_.terminate();
  receiver_.WaitFor();
}

void TForm1::tellLinkOpened() {
  if (const std::optional<OpenLink> link = link_.openLink()) {
    traffic_.linkOpened(link->port, link->device, link->characterTime);
  }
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
  Edit15.OnChange = notify(&TForm1::Edit15Change);
  Edit31.OnChange = notify(&TForm1::Edit31Change);
  // Edit3Change to Edit26Change: the change of each decimal request field fills its twin.
  for (std::size_t field = 0; field < requestPairs.size(); ++field) {
    requestPairs[field].decimal.OnChange = [this, field](TObject*) { requestFields_.decimalChanged(field); };
  }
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
  recognizer_.requestSent(sendRequest({.fields = requestPairs,
                                       .receiveLog = receiveLog,
                                       .bytesShown = requestBytesShown,
                                       .crcShown = requestCrcShown,
                                       .terminal = terminalLine},
                                      port_, [this](std::span<const std::uint8_t> frame) { traffic_.requestSent(frame); }));
}

// ---- Access control ----

void TForm1::Edit15Change(TObject*) { cardTable_.workerForCard(cardNumber.Text(), workerField); }

// Every send changes the CRC display: the sends release the poller's pauses.
void TForm1::Memo4Change(TObject*) { poller_.resume(); }

void TForm1::Timer1Timer(TObject*) {
  sendButton.Click();
  filePollButton.Click();
  listAssignmentsButton.Click();
}

void TForm1::Button10Click(TObject*) {
  if (switchTimerByCaption(eventsButton, sendTimer, "Události - Start")) sendButton.Click();
}

void TForm1::Button9Click(TObject*) { switchTimerByCaption(delayedSendButton, sendTimer, "Odeslat po 2s."); }

void TForm1::Timer3Timer(TObject*) { cardLatch.setText("0"); }

// ---- Response recognizer ----

void TForm1::Memo1Change(TObject*) { recognizer_.logChanged(); }

// ---- Terminal ----

void TForm1::Edit1KeyPress(TObject*, char& Key) { terminal_.keyPressed(Key); }
void TForm1::Button1Click(TObject*) { terminal_.send(); }
void TForm1::Button2Click(TObject*) { receiveLog.setText(""); }

// ---- Assignments and the exchange with the web application ----

void TForm1::Memo6Change(TObject*) {
  switchOnForWorker(assignments_, workerField.Text(), exchange_.currentAssignment(), commands_);
}

void TForm1::Button6Click(TObject*) { assignments_.listAssignments(assignmentListing); }

void TForm1::Button11Click(TObject*) { exchange_.pollFiles(); }

void TForm1::Edit31Change(TObject*) { exchange_.endWorkNotice(endOfWorkField.Text()); }

// ---- Serial link ----

void TForm1::Button3Click(TObject*) { link_.connect(); }
void TForm1::Button4Click(TObject*) { link_.disconnect(); }

}  // namespace quellarn
