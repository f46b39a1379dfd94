#pragma once
#include "support/form_fixture.h"

namespace quellarn {

using ManualForm = FormFixture;

}  // namespace quellarn
