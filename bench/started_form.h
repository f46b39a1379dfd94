#pragma once
#include "support/form_fixture.h"

namespace quellarn {

// The window after its start-up, on the deterministic platform, for the benchmarks and the fuzz targets; their own
// thread plays the window thread. Its exchange directory is a temporary one (bench's main() puts those on tmpfs).
struct StartedForm : FormFixture {
  StartedForm() {
    form.FormCreate(&form);
    platform.clearShownMessages();
  }
};

}  // namespace quellarn
