/*
 * Gathers characters into one pending line per thread and hands it to the sink at its '\n'. The
 * sink runs with the mutex held, so it must not write to this same buffer.
 */
#include "platform/line_sink.h"

namespace quellarn {

LineSink::~LineSink() {
  for (const auto& [thread, line] : partial_) sink_(line);
}

LineSink::int_type LineSink::overflow(int_type character) {
  if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
  const char_type written = traits_type::to_char_type(character);
  xsputn(&written, 1);
  return character;
}

std::streamsize LineSink::xsputn(const char_type* characters, std::streamsize count) {
  std::string_view rest(characters, static_cast<std::size_t>(count));
  const std::lock_guard lock(mutex_);
  const auto partial = partial_.try_emplace(std::this_thread::get_id()).first;
  // Writing "ab\ncd" sends "ab" and keeps "cd"; a later "\n" sends "cd".
  for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    partial->second.append(rest.substr(0, end));
    sink_(partial->second);
    partial->second.clear();
    rest.remove_prefix(end + 1);
  }
  // Dropping an empty entry keeps the map from growing with threads that have ended.
  if (rest.empty() && partial->second.empty()) {
    partial_.erase(partial);
  } else {
    partial->second.append(rest);
  }
  return count;
}

}  // namespace quellarn
