/*
 * A text stays in the set exactly while its runModal runs, and leaves it on a throw too.
 */
#include "platform/message_boxes.h"

namespace quellarn {

void MessageBoxes::show(const std::string& text) {
  if (open_.contains(text)) return;
  open_.insert(text);
  struct Closed {
    std::set<std::string>& open;
    const std::string& text;
    ~Closed() { open.erase(text); }
  } closed{open_, text};
  loop_.runModal(text);
}

}  // namespace quellarn
