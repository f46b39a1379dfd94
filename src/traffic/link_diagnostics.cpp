#include "traffic/link_diagnostics.h"

#include "traffic/traffic_text.h"

namespace quellarn {

void LinkDiagnostics::linkEvent(const LinkEvent& event) {
  const char* what = nullptr;
  if (event.kind == LinkEventKind::Gone) what = "device gone";
  if (event.kind == LinkEventKind::Reopened) what = "device reopened";
  if (what == nullptr) return;
  out_ << "quellarn: " << event.port << " (" << event.device << "): " << what << " at " << utcText(event.time) << '\n'
       << std::flush;
}

}  // namespace quellarn
