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
#include "window/form1_controls.h"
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
  void Edit3Change(TObject* Sender);
  void Edit5Change(TObject* Sender);
  void Edit7Change(TObject* Sender);
  void Edit9Change(TObject* Sender);
  void Edit11Change(TObject* Sender);
  void Edit23Change(TObject* Sender);
  void Edit26Change(TObject* Sender);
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

 private:
  void wireEvents();
  void collectControls();

  FormServices services_;
  MessageBoxes boxes_;
  EventDispatch dispatch_;
  PortHandle port_;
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
