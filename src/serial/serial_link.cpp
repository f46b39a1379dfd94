/*
 * Opens and closes a serial port as the window's controls ask, and shares the open device between
 * a writing and a reading side. Connect opens the chosen number, attaches this object to the port
 * handle for writes and provides the same device to the receiver port. Disconnect takes it back
 * from both before it drops its own reference.
 */
#include "serial/serial_link.h"

#include <utility>

#include "platform/cp1250.h"
#include "serial/connect_name.h"
#include "serial/link_event.h"

namespace quellarn {

SerialLink::SerialLink(SerialLinkControls controls, SerialPorts& ports, PortHandle& handle, WindowPause pause,
                       SerialLinkHooks hooks)
    : controls_(controls),
      ports_(ports),
      handle_(handle),
      pause_(std::move(pause)),
      hooks_(std::move(hooks)),
      connectNumber_(kNoPortNumber) {}

void SerialLink::scanPorts() {
  for (int port = 1; port <= kLastScannedPort; ++port) {
    const std::string number = std::to_string(port);
    const SerialCheck probe = ports_.probe(number);
    if (probe) {
      controls_.portName.addItem("COM" + number);
    } else if (!meansNoDevice(probe.error())) {
      tell("COM" + number, "not listed", probe.failure());
    }
  }
  // An empty list has no item 0 to select.
  if (!controls_.portName.Items().empty()) controls_.portName.setItemIndex(0);
}

void SerialLink::fillLists() { fillLineLists(controls_.lines); }

void SerialLink::connect() {
  const std::string shown = shownName();
  // The previous number goes in beside the text, and the result is kept even if the open below
  // fails.
  connectNumber_ = connectNumber(controls_.portName.Text(), connectNumber_);
  const LineSettings settings =
      lineSettingsOf(controls_.lines.baudRate.ItemIndex(), controls_.lines.stopBits.ItemIndex(),
                     controls_.lines.parity.ItemIndex(), controls_.checkParity.Checked());
  SerialResult<std::unique_ptr<SerialDevice>> opened = ports_.open(connectNumber_, settings);
  // Nothing has been handed out yet, so a failed open leaves the handle, the receiver port and the
  // buttons as they were.
  if (!opened) {
    controls_.status.setCaption(cp1250(" Není otevřen"));
    tell("COM" + connectNumber_, "not opened", opened.failure());
    return;
  }
  controls_.status.setCaption(shown + cp1250(" je otevřen...."));
  device_ = std::move(opened.value());
  // Only after device_ is set, because write() uses it without a check.
  handle_.attach(this);
  receiverPort_.provide(device_);
  call(hooks_.startReceiver);
  showPortOpen(true);
  call(hooks_.connected);
}

void SerialLink::disconnect() {
  controls_.status.setCaption(shownName() + cp1250(" je uzavřen...."));
  showPortOpen(false);
  pause_(kPauseBeforeClose);
  // Taken from the receiver first, so that no read starts on it any more; the purge ends one under way.
  receiverPort_.withdraw();
  // A disconnect with no device still runs the remaining steps and the hook.
  if (device_) {
    device_->purge();
    // Also writes back the settings the port had before connect.
    device_->close();
  }
  // Detached before the reset, so that no write through the handle meets an empty device_.
  handle_.detach();
  device_.reset();
  call(hooks_.disconnected);
}

std::optional<OpenLink> SerialLink::openLink() const {
  if (!device_) return std::nullopt;
  return OpenLink{"COM" + connectNumber_, device_->path(), device_->characterTime()};
}

void SerialLink::write(std::span<const std::uint8_t> bytes) { device_->write(bytes); }

void SerialLink::writeAhead(std::uint8_t byte) { device_->writeAhead(byte); }

std::string SerialLink::shownName() const {
  constexpr std::size_t kShownNameBuffer = 6;
  // "COM98" fits whole; "COM123" would show as "COM12".
  return controls_.portName.TextBounded(kShownNameBuffer);
}

void SerialLink::showPortOpen(bool open) {
  controls_.connect.setEnabled(!open);
  controls_.disconnect.setEnabled(open);
  controls_.portSettings.setEnabled(!open);
  controls_.communication.setEnabled(open);
}

void SerialLink::call(const std::function<void()>& hook) {
  if (hook) hook();
}

void SerialLink::tell(std::string_view port, std::string_view what, const SerialFailure& failure) const {
  if (hooks_.linkEvent) hooks_.linkEvent(portFailureLine(port, what, failure));
}

}  // namespace quellarn
