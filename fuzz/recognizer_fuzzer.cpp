// The response recognizer on arbitrary receive logs after a send of the poll request, the card-number read, a coil
// command or nothing: a log written at once, then appended in pieces, with the recognizer running after each change.
// The card latch must stay "0" or "1", whatever the log holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <iterator>

#include "fuzz_check.h"
#include "started_form.h"

namespace {

using quellarn::fuzz::require;

void checkRecognizerFields(const quellarn::TForm1& form) {
  const std::string& latch = form.cardLatch.Text();
  require(latch == "0" || latch == "1", "the card latch is \"0\" or \"1\"");
  require(form.byteDigit.Text().size() <= 1, "the byte digit is one character at most");
  require(form.registerDigit.Text().size() <= 1, "the register digit is one character at most");
  require(form.cardNumber.Text().size() <= 8, "the card number text is eight characters at most");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  quellarn::StartedForm f;
  quellarn::TForm1& form = f.form;
  constexpr quellarn::RequestPreset kSends[] = {{"1", "3", "4", "1", "00", "00", "00"},
                                                {"1", "3", "2", "2", "0", "0", "0"},
                                                {"1", "15", "1", "1", "2", "255", "0"}};
  const std::size_t send = input.ConsumeIntegralInRange<std::size_t>(0, std::size(kSends));
  if (send < std::size(kSends)) {
    form.loadPreset(kSends[send]);
    form.sendButton.Click();
  }
  form.cardLatch.setText(input.ConsumeBool() ? "1" : "0");
  form.receiveLog.setText(input.ConsumeRandomLengthString(64));
  checkRecognizerFields(form);
  while (input.remaining_bytes() > 0) {
    form.receiveLog.append(input.ConsumeRandomLengthString(8));
    checkRecognizerFields(form);
  }
  return 0;
}
