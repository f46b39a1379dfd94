#pragma once
// Upward, from the lowest layer to the window.
#include "window/main_window.h"
