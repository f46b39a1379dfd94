#pragma once
#include "traffic/traffic_records.h"

namespace quellarn {

// A consumer of the line's traffic: the monitor's rows, the traffic log, the status file, standard error. Every call
// comes on the window thread, in the order things happened; after a frame or link event that changes the health, the
// health follows. A consumer overrides what it needs, keeps the call short (a disk belongs on a thread of its own)
// and never calls back into the traffic monitor from inside it.
class TrafficSink {
 public:
  virtual ~TrafficSink() = default;
  virtual void frame(const FrameRecord&) {}
  virtual void linkEvent(const LinkEvent&) {}
  virtual void healthChanged(const LinkHealth&) {}
};

}  // namespace quellarn
