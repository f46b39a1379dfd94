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

  // The decimal request fields, Edit3 to Edit26.
  std::vector<TEdit*> requestFields() {
    return {&form.Edit3, &form.Edit5, &form.Edit7, &form.Edit9, &form.Edit11, &form.Edit23, &form.Edit26};
  }
  RequestTexts requestTexts() {
    RequestTexts texts;
    const std::vector<TEdit*> fields = requestFields();
    for (std::size_t i = 0; i < fields.size(); ++i) texts[i] = fields[i]->Text();
    return texts;
  }

  // A send by hand: the CRC display changes three times, and each change resumes the poller.
  void send() { form.Button8.Click(); }
};

}  // namespace quellarn
