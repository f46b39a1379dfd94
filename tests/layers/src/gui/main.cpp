// Beside: the front ends stand on one layer.
#include "sim/site_engine.h"
// Below: allowed.
#include "window/main_window.h"
