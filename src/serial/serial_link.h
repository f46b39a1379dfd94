#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/controls.h"
#include "platform/port_handle.h"
#include "platform/serial_device.h"
#include "platform/serial_ports.h"
#include "serial/line_choices.h"
#include "serial/receiver_port.h"

namespace quellarn {

// The controls connect and disconnect read and write.
struct SerialLinkControls {
  TComboBox& portName;
  LineLists lines;
  TCheckBox& checkParity;
  TLabel& status;
  TButton& connect;
  TButton& disconnect;
  TGroupBox& portSettings;
  TGroupBox& communication;
};

// What the rest of the window does around a connection; an empty hook does nothing.
struct SerialLinkHooks {
  // On every successful connect, before the window shows the port open; starting a running receiver does nothing.
  std::function<void()> startReceiver;
  // The last step of every successful connect.
  std::function<void()> connected;
  // The last step of every disconnect.
  std::function<void()> disconnected;
  // A line for standard error, without its newline: why a port could not be opened or listed.
  std::function<void(const std::string& line)> linkEvent;
};

// The port while it is open.
struct OpenLink {
  std::string port;    // "COM1"
  std::string device;  // "/dev/ttyUSB0"
  std::chrono::microseconds characterTime;
};

// The one serial port of the window, from connect to disconnect: the window thread writes through the port handle,
// the receiver thread reads through its receiver port, and a close never overlaps a read.
class SerialLink final : private PortHandle::Output {
 public:
  // Stops the window thread for a while; it handles no events meanwhile.
  using WindowPause = std::function<void(std::chrono::milliseconds)>;

  static constexpr int kLastScannedPort = 98;
  // Lets the line quieten before the port is closed.
  static constexpr std::chrono::milliseconds kPauseBeforeClose{250};

  SerialLink(SerialLinkControls controls, SerialPorts& ports, PortHandle& handle, WindowPause pause,
             SerialLinkHooks hooks);
  SerialLink(const SerialLink&) = delete;
  SerialLink& operator=(const SerialLink&) = delete;

  // Lists every port from COM1 to COM98 that can be opened now and selects the first. A port left out although a
  // device stands behind it (held by another program, no permission) is told as a link event.
  void scanPorts();
  // Fills the line settings lists and selects their start-up items.
  void fillLists();

  // Opens the port the list's text names, with the line settings selected, or says it is not open and tells why as
  // a link event.
  void connect();
  // Closes the open port; the receiver waits for the next connect.
  void disconnect();

  ReceiverPort& receiverPort() { return receiverPort_; }
  // While a connect has it open; none once a disconnect has closed it.
  std::optional<OpenLink> openLink() const;

 private:
  void write(std::span<const std::uint8_t> bytes) override;
  void writeAhead(std::uint8_t byte) override;

  // At most the first five characters of the list's text.
  std::string shownName() const;
  void showPortOpen(bool open);
  static void call(const std::function<void()>& hook);
  void tell(std::string_view port, std::string_view what, const SerialFailure& failure) const;

  SerialLinkControls controls_;
  SerialPorts& ports_;
  PortHandle& handle_;
  WindowPause pause_;
  SerialLinkHooks hooks_;
  std::string connectNumber_;
  std::shared_ptr<SerialDevice> device_;
  ReceiverPort receiverPort_;
};

}  // namespace quellarn
