#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/manual_platform.h"
#include "window/MarwentHT_C.h"

namespace quellarn::testing_access {

using RequestTexts = std::array<std::string, 7>;

// A window on the deterministic platform whose request fields hold zeros, so that a send goes through.
class FormFixture : public ::testing::Test {
 public:
  static constexpr RequestPreset kZeros = {"0", "0", "0", "0", "0", "0", "0"};

 protected:
  FormFixture() { form.loadPreset(kZeros); }

  // The decimal request fields, Edit3 to Edit26.
  RequestTexts requestTexts() const {
    return {form.Edit3.Text(), form.Edit5.Text(),  form.Edit7.Text(), form.Edit9.Text(),
            form.Edit11.Text(), form.Edit23.Text(), form.Edit26.Text()};
  }
  std::vector<TEdit*> requestFields() {
    return {&form.Edit3, &form.Edit5, &form.Edit7, &form.Edit9, &form.Edit11, &form.Edit23, &form.Edit26};
  }

  // A send by hand: the CRC display changes three times, and each change resumes the poller.
  void send() { form.Button8.Click(); }

  ManualPlatform platform;
  TForm1 form{FormServices{platform, platform}};
};

inline RequestTexts textsOf(const RequestPreset& preset) {
  RequestTexts texts;
  for (std::size_t i = 0; i < preset.size(); ++i) texts[i] = std::string(preset[i]);
  return texts;
}

}  // namespace quellarn::testing_access
