#pragma once
#include "platform/control_description.h"

namespace quellarn {

// The main window, exactly as it is designed.
const FormDescription& form1Description();

}  // namespace quellarn
