#pragma once
#include <string_view>

#include "platform/control_description.h"

namespace quellarn {

// The main window, exactly as it is designed.
const FormDescription& form1Description();

// The design of one of the window's controls. Every control that TForm1 declares has one, of its own kind, and every
// design belongs to one of them: the build stops where the two lists part.
const ControlDescription& form1Control(std::string_view name);

}  // namespace quellarn
