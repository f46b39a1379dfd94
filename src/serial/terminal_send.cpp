/*
 * Turns the operator's text or single keys into bytes for the port handle and notes each send in
 * the receive log. The number box decides whether the text goes out as characters or as one byte,
 * and Enter triggers the same send as a direct call.
 */
#include "serial/terminal_send.h"

#include <span>
#include <string>

#include "platform/conversions.h"
#include "platform/cp1250.h"

namespace quellarn {
namespace {

// Converted once on first use; the static keeps the returned reference valid.
const std::string& sentMark() {
  static const std::string text = cp1250("Posláno:");
  return text;
}

const std::string& numberMark() {
  static const std::string text = cp1250(" (číselná hodnota)\r\n");
  return text;
}

const std::string& invalidNumber() {
  static const std::string text = cp1250("Neplatné číslo\r\n");
  return text;
}

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEnter = 13;

// Reads into buffers of these sizes: 255 characters go out as text, at most 254 are read as a number.
constexpr std::size_t kTextBuffer = 256;
constexpr std::size_t kNumberBuffer = 255;

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::optional<std::uint8_t> decimalByte(std::string_view digits) {
  unsigned value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // Reducing at every digit keeps the sum at 2559 or less, so a long text cannot overflow. "300"
    // runs 3, 30, 300 and ends as 44.
    value = (value * 10 + static_cast<unsigned>(c - '0')) % 256;
  }
  return static_cast<std::uint8_t>(value);
}

void TerminalSend::send() {
  if (controls_.asNumber.Checked()) {
    sendNumber();
  } else {
    sendText();
  }
}

void TerminalSend::sendText() {
  const std::string text = controls_.text.TextBounded(kTextBuffer);
  // An empty text writes nothing but still leaves a line with the mark in the log.
  if (!text.empty()) port_.write(bytesOf(text), sent_);
  controls_.receiveLog.append(sentMark());
  controls_.receiveLog.append(text);
  controls_.receiveLog.append(kLineEnd);
}

void TerminalSend::sendNumber() {
  const std::optional<std::uint8_t> value = decimalByte(controls_.text.TextBounded(kNumberBuffer));
  if (!value) {
    controls_.receiveLog.append(invalidNumber());
    return;
  }
  port_.write(std::span(&*value, 1), sent_);
  controls_.receiveLog.append(sentMark());
  controls_.receiveLog.append(IntToStr(*value));
  controls_.receiveLog.append(numberMark());
}

void TerminalSend::keyPressed(char key) {
  if (controls_.asTyped.Checked()) {
    port_.writeAhead(static_cast<std::uint8_t>(key), sent_);
    controls_.receiveLog.append(sentMark());
    controls_.receiveLog.append(std::string_view(&key, 1));
    controls_.receiveLog.append(kLineEnd);
  }
  // With the typed box ticked, Enter itself goes out first as byte 13, then the whole text
  // follows.
  if (key == kEnter) send();
}

}  // namespace quellarn
