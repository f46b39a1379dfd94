// The response recognizer on arbitrary receive logs: a log written at once, then appended in pieces, with the
// recognizer running after each change. The card latch must stay "0" or "1", whatever the log holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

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
  form.cardLatch.setText(input.ConsumeBool() ? "1" : "0");
  form.receiveLog.setText(input.ConsumeRandomLengthString(64));
  checkRecognizerFields(form);
  while (input.remaining_bytes() > 0) {
    form.receiveLog.append(input.ConsumeRandomLengthString(8));
    checkRecognizerFields(form);
  }
  return 0;
}
