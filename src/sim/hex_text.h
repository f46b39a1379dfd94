#pragma once
#include "traffic/traffic_text.h"

namespace quellarn::sim {

// "01 03 00 04": the simulator shows frames as the master's traffic monitor does.
using quellarn::hexText;

}  // namespace quellarn::sim
