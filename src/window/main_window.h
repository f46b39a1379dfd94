#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "access/assignment_table.h"
#include "access/card_table.h"
#include "access/output_commands.h"
#include "access/poll_scheduler.h"
#include "exchange/exchange_files.h"
#include "exchange/export_files.h"
#include "exchange/web_exchange.h"
#include "modbus/request_fields.h"
#include "modbus/response_recognizer.h"
#include "platform/controls.h"
#include "platform/event_dispatch.h"
#include "platform/message_boxes.h"
#include "platform/port_handle.h"
#include "serial/receiver_thread.h"
#include "serial/serial_link.h"
#include "serial/terminal_send.h"
#include "traffic/link_diagnostics.h"
#include "traffic/traffic_monitor.h"
#include "window/form1_controls.h"
#include "window/form_description.h"
#include "window/form_services.h"

namespace quellarn {

// The main window: the system's state store and message bus. Its handlers are thin; the work lives in the subsystems.
class TForm1 : public TObject {
 public:
  explicit TForm1(FormServices services);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

#define QUELLARN_DECLARE_CONTROL(Kind, Name) Kind Name;
  QUELLARN_FORM1_CONTROLS(QUELLARN_DECLARE_CONTROL)
#undef QUELLARN_DECLARE_CONTROL

  // The controls by the part they play: the one place that says which control is which. The subsystems are handed
  // these and the tests go by them; the names above are the controls' own, the ones the design and the views use.

  // The port and its line settings.
  TGroupBox& portSettings = GroupBox1;
  TComboBox& portList = ComboBox1;
  TComboBox& baudRateList = ComboBox2;
  TComboBox& stopBitsList = ComboBox3;
  TComboBox& parityList = ComboBox4;
  TComboBox& dataBitsList = ComboBox5;
  TCheckBox& checkParityBox = CheckBox1;
  TButton& connectButton = Button3;
  TButton& disconnectButton = Button4;
  TLabel& portStatus = Label18;

  // The communication group: the operator's terminal, the receive log, the card fields and the assignments' listing.
  TGroupBox& communication = GroupBox3;
  TEdit& terminalLine = Edit1;
  TCheckBox& sendAsCharacterBox = CheckBox4;
  TCheckBox& sendAsNumberBox = CheckBox5;
  TButton& terminalSendButton = Button1;
  TButton& logResetButton = Button2;
  TMemo& receiveLog = Memo1;
  TEdit& cardNumber = Edit15;
  TEdit& cardLatch = Edit16;
  TEdit& byteDigit = Edit17;
  TEdit& registerDigit = Edit18;
  TMemo& assignmentListing = Memo5;

  // The request in the order of its bytes, each a decimal field and its hexadecimal twin; its bytes and CRC as last
  // sent; the send button, the timer that presses it, and the buttons that switch that timer.
  const RequestFieldPairs requestPairs{{
      {Edit3, Edit2},    // slave
      {Edit5, Edit4},    // function code
      {Edit7, Edit6},    // start register
      {Edit9, Edit8},    // count
      {Edit11, Edit10},  // data byte count
      {Edit23, Edit22},  // on/off high byte
      {Edit26, Edit24},  // on/off low byte
  }};
  TMemo& requestBytesShown = Memo3;
  TMemo& requestCrcShown = Memo4;
  TButton& sendButton = Button8;
  TTimer& sendTimer = Timer1;
  TButton& eventsButton = Button10;
  TButton& delayedSendButton = Button9;
  TTimer& latchResetTimer = Timer3;

  // The access-control loop and the exchange with the web application.
  TMemo& workerField = Memo6;
  TEdit& hashField = Edit21;
  TEdit& workerFromFile = Edit12;
  TEdit& cubicleFromFile = Edit13;
  TEdit& lineFromFile = Edit14;
  TEdit& workerCodeField = Edit25;
  TEdit& endOfWorkField = Edit31;
  TMemo& timeShown = Memo2;
  TMemo& dateShown = Memo7;
  TButton& filePollButton = Button11;
  TTimer& filePollTimer = Timer2;
  TButton& listAssignmentsButton = Button6;
  TButton& quitButton = Button5;

  // Handlers, named after control and event.
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender);
  void Edit1KeyPress(TObject* Sender, char& Key);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void Button5Click(TObject* Sender);
  void Button6Click(TObject* Sender);
  void Button8Click(TObject* Sender);
  void Button9Click(TObject* Sender);
  void Button10Click(TObject* Sender);
  void Button11Click(TObject* Sender);
  void Memo1Change(TObject* Sender);
  void Memo4Change(TObject* Sender);
  void Memo6Change(TObject* Sender);
  void Edit15Change(TObject* Sender);
  void Edit31Change(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);

  // The window itself and its controls in design order, parents first: for views and tests.
  std::string_view Caption() const;
  const std::vector<TControl*>& controls() const { return controls_; }
  TControl* findControl(std::string_view name) const;
  // The enclosing group box, or nullptr for a control placed on the form itself.
  TControl* parentOf(const TControl& control) const;
  // A disabled control, or anything inside a disabled group box, takes no input from the operator.
  bool acceptsInput(const TControl& control) const;

  // The operator's input as a view delivers it; each is one event of the window thread.
  void operatorWrite(TTextControl& control, std::string text);
  void operatorWrite(TComboBox& control, std::string text);
  void operatorSelect(TComboBox& control, int index);
  void operatorCheck(TCheckBox& control, bool checked);
  void operatorKeyPress(TEdit& control, char key);
  void operatorClick(TButton& control);

  // Writes a preset into the request fields as the poller's and the commands' presets are written: for tests and
  // benchmarks that set a request up.
  void loadPreset(const RequestPreset& preset) { requestFields_.loadPreset(preset); }

  OutputCommands& commands() { return commands_; }
  AssignmentTable& assignments() { return assignments_; }
  // The exchange with the web application; start-up and quit run its steps.
  WebExchange& exchange() { return exchange_; }
  ExchangeFiles& exchangeFiles() { return exchangeFiles_; }
  int pollPauseCount() const { return poller_.pauseCount(); }
  bool pollThreadEnded() const { return poller_.ended(); }
  // Asks the poll-request thread to end after its current cycle (disconnect, closing the window).
  void requestPollStop() { poller_.requestStop(); }
  EventDispatch& dispatch() { return dispatch_; }
  PortHandle& port() { return port_; }
  SerialLink& serialLink() { return link_; }
  // The line's traffic: the views and the files subscribe to it.
  TrafficMonitor& traffic() { return traffic_; }

 private:
  void wireEvents();
  void collectControls();
  void tellLinkOpened();

  FormServices services_;
  MessageBoxes boxes_;
  EventDispatch dispatch_;
  PortHandle port_;
  // Before everything that taps the line.
  TrafficMonitor traffic_;
  LinkDiagnostics linkDiagnostics_;
  RequestFields requestFields_;
  CardTable cardTable_;
  PollScheduler poller_;
  OutputCommands commands_;
  ResponseRecognizer recognizer_;
  TerminalSend terminal_;
  ExchangeFiles exchangeFiles_;
  ExportFiles exportFiles_;
  AssignmentTable assignments_;
  WebExchange exchange_;
  SerialLink link_;
  // After the link, whose receiver port it reads: it ends before that goes away.
  SimpleThread receiver_;
  std::vector<TControl*> controls_;
  std::map<std::string_view, TControl*, std::less<>> byName_;
};

}  // namespace quellarn
