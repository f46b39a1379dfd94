#pragma once
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <sstream>

#include "gui/form_view.h"
#include "gui/qt_event_loop.h"
#include "gui/screen_text.h"
#include "platform/clock.h"
#include "platform/cp1250.h"
#include "platform/wall_clock.h"
#include "support/no_serial_ports.h"
#include "support/temp_dir.h"
#include "window/main_window.h"

namespace quellarn {

// The model in its design state, on the real loop, shown in its window.
struct FormFixture {
  QtEventLoop loop{descriptionText(form1Description().caption)};
  SteadyClock clock;
  LocalWallClock wallClock;
  std::ostringstream echo;
  testing::TempDir exchangeDir;
  NoSerialPorts ports;
  TForm1 form{FormServices{loop, clock, wallClock, echo, exchangeDir.dir(), ports}};
  int closeHookRuns = 0;
  FormView view{form, [this] { ++closeHookRuns; }};

  FormFixture() {
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) qFatal("the window did not come up");
  }

  template <typename Widget>
  Widget* widget(std::string_view name) const {
    auto* found = view.findChild<Widget*>(descriptionText(name));
    if (found == nullptr) qFatal("no widget %s of that type", std::string(name).c_str());
    return found;
  }
};

// Types `text` into `widget` key by key. QTest::keyClicks takes Latin-1 only; the Czech letters come as the keys
// of a Czech keyboard would, their key code being the capital letter's code point.
inline void typeText(QWidget* widget, const QString& text) {
  for (const uint codePoint : text.toUcs4()) {
    const char32_t c = codePoint;
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(QChar::toUpper(c)), QString::fromUcs4(&c, 1),
                        Qt::NoModifier);
  }
}

// Selects what the field holds and types over it.
inline void retype(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  typeText(field, text);
}

}  // namespace quellarn
