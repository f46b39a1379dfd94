#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/form_fixture.h"

namespace quellarn {

using RequestTexts = std::array<std::string, 7>;

inline RequestTexts textsOf(const RequestPreset& preset) {
  RequestTexts texts;
  for (std::size_t i = 0; i < preset.size(); ++i) texts[i] = std::string(preset[i]);
  return texts;
}

// The window with zeros in its request fields, so that a send goes through.
class AccessForm : public ::testing::Test, protected FormFixture {
 public:
  static constexpr RequestPreset kZeros = {"0", "0", "0", "0", "0", "0", "0"};

 protected:
  AccessForm() {
    quietSite();
    form.loadPreset(kZeros);
  }

  RequestTexts requestTexts() {
    RequestTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = form.requestPairs[i].decimal.Text();
    return texts;
  }

  // A send by hand: the CRC display changes three times, and each change resumes the poller.
  void send() { form.sendButton.Click(); }
};

}  // namespace quellarn
