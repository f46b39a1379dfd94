#pragma once
#include <ostream>

#include "traffic/traffic_sink.h"

namespace quellarn {

// Tells on `out` (standard error in the program), one line each, what happens to the device on its own: it has gone,
// it has been opened again. Connect and disconnect are the operator's own doing and say nothing here.
class LinkDiagnostics final : public TrafficSink {
 public:
  explicit LinkDiagnostics(std::ostream& out) : out_(out) {}
  void linkEvent(const LinkEvent& event) override;

 private:
  std::ostream& out_;
};

}  // namespace quellarn
