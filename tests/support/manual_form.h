#pragma once
#include "support/form_fixture.h"

namespace quellarn {

// The real window on the deterministic platform, with the serial ports a test gives it (none by default).
struct ManualForm : FormPlatform {
  ManualForm() : form(services()) {}
  explicit ManualForm(SerialPorts& ports) : form(services(ports)) {}

  TForm1 form;
};

}  // namespace quellarn
