#pragma once
// Lower layers and the standard library: allowed.
#include <string>

#include "access/assignment_table.h"
#include "platform/clock.h"
