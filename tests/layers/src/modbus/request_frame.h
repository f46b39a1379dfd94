#pragma once
// Beside: modbus and serial stand on one layer.
#include "serial/port_handle.h"
// Own folder and a lower one: allowed.
#include "modbus/crc.h"
#include "platform/clock.h"
