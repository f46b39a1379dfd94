/*
 * Turns two of the link event kinds into a line on the stream; the others leave the text empty and
 * return early.
 */
#include "traffic/link_diagnostics.h"

#include <string>

#include "serial/link_event.h"
#include "traffic/traffic_text.h"

namespace quellarn {

void LinkDiagnostics::linkEvent(const LinkEvent& event) {
  std::string what;
  if (event.kind == LinkEventKind::Gone) what = "device gone at ";
  if (event.kind == LinkEventKind::Reopened) what = "device reopened at ";
  if (what.empty()) return;
  // Flushed at once, so the line is seen even if the stream is buffered.
  out_ << linkEventLine(event.port, event.device, what + utcText(event.time)) << '\n' << std::flush;
}

}  // namespace quellarn
