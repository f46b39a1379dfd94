#include "support/form_fixture.h"

#include "platform/cp1250.h"

namespace quellarn {

std::vector<std::string> FormFixture::messages() const {
  std::vector<std::string> out;
  for (const std::string& text : platform.shownMessages()) out.push_back(utf8FromCp1250(text));
  return out;
}

}  // namespace quellarn
