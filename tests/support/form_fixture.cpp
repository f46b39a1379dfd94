/*
 * Fills the exchange directory a test window reads and gathers what the window shows. quietSite()
 * writes its files through put(), while messages() and the two text collectors only read the
 * platform and the form.
 */
#include "support/form_fixture.h"

#include "platform/cp1250.h"
#include "support/file_bytes.h"

namespace quellarn {

void FormPlatform::quietSite() {
  const std::pair<const char*, std::string_view> files[] = {
      {"rozSQLpracovnik.txt", "0"}, {"rozSQLkobka.txt", "0"}, {"rozSQLlinka.txt", "0"},
      {"ukonceni.txt", "0"},        {"ukoncenit.txt", "0"},   {"ukoncenik.txt", "0"},
      {"ukoncenil.txt", "0"},       {"sumpracovnik.txt", "0"}, {"sumkobka.txt", "0"},
      {"sumlinka.txt", "0"},        {"poplach.txt", "2"}};
  for (const auto& [name, bytes] : files) put(name, bytes);
}

void FormPlatform::put(std::string_view name, std::string_view bytes) const {
  testing::writeBytes(exchangeDir.path() / name, bytes);
}

std::vector<std::string> FormFixture::messages() const {
  std::vector<std::string> out;
  // The platform holds the texts in code page 1250; converted, they compare with UTF-8 literals.
  for (const std::string& text : platform.shownMessages()) out.push_back(utf8FromCp1250(text));
  return out;
}

std::vector<std::string> decimalTexts(const TForm1& form) {
  std::vector<std::string> texts;
  for (const RequestFieldPair& pair : form.requestPairs) texts.push_back(pair.decimal.Text());
  return texts;
}

// Entry i belongs to the same pair as entry i of decimalTexts().
std::vector<std::string> hexTexts(const TForm1& form) {
  std::vector<std::string> texts;
  for (const RequestFieldPair& pair : form.requestPairs) texts.push_back(pair.hex.Text());
  return texts;
}

}  // namespace quellarn
