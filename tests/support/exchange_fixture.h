#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "support/file_bytes.h"
#include "support/form_fixture.h"

namespace quellarn::testing {

// The window on the deterministic platform, sharing a temporary directory with the web application that the test
// plays.
class ExchangeFixture : public ::testing::Test, protected FormPlatform {
 protected:
  ExchangeFixture() { form_ = makeForm(exchangeDir.dir()); }

  // Another window on the same platform, reading and writing `dir` instead.
  std::unique_ptr<TForm1> makeForm(std::string dir) {
    FormServices forDir = services();
    forDir.exchangeDir = std::move(dir);
    return std::make_unique<TForm1>(std::move(forDir));
  }

  TForm1& form() { return *form_; }
  std::filesystem::path pathOf(std::string_view name) const { return exchangeDir.path() / name; }
  std::string fileBytes(std::string_view name) const { return readBytes(pathOf(name)); }

  // What the web application leaves for one poll.
  void assignment(std::string_view worker, std::string_view cubicle, std::string_view line) {
    put("rozSQLpracovnik.txt", worker);
    put("rozSQLkobka.txt", cubicle);
    put("rozSQLlinka.txt", line);
  }
  // Every file a poll reads, with a quiet alarm file.
  void allPollFiles(std::string_view worker, std::string_view cubicle, std::string_view line) {
    assignment(worker, cubicle, line);
    for (const char* name : {"ukonceni.txt", "sumpracovnik.txt", "sumkobka.txt", "sumlinka.txt"}) put(name, "0");
    put("poplach.txt", "2");
  }
  void poll() { form().Button11Click(&form().filePollButton); }

  std::unique_ptr<TForm1> form_;
};

}  // namespace quellarn::testing
