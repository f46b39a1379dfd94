#include "gui/form_view.h"

#include <QCloseEvent>
#include <map>
#include <string_view>

#include "gui/control_widgets.h"
#include "gui/screen_text.h"
#include "window/form_description.h"

namespace quellarn {
namespace {

// The frame the window was designed with: a 4-pixel border all round and a 19-pixel caption bar. The described
// size includes it; the client area is what is left.
constexpr int kBorder = 4;
constexpr int kCaptionBar = 19;

}  // namespace

FormView::FormView(TForm1& form, CloseHook onClose) : onClose_(std::move(onClose)) {
  const FormDescription& description = form1Description();
  setWindowTitle(descriptionText(description.caption));
  setFont(fontOf(description.fontHeight));
  setFixedSize(description.place.width - 2 * kBorder, description.place.height - kCaptionBar - 2 * kBorder);
  move(description.place.left, description.place.top);

  std::map<std::string_view, QWidget*> widgets;
  for (TControl* control : form.controls()) {
    const TControl* parent = form.parentOf(*control);
    QWidget* parentWidget = parent == nullptr ? this : widgets.at(parent->Name());
    if (QWidget* widget = createControlWidget(form, *control, parentWidget)) widgets.emplace(control->Name(), widget);
  }
  // The buttons and fields placed over the Modbus group lie above it, as does every control above a group box.
  for (TControl* control : form.controls()) {
    if (control->kind() != ControlKind::GroupBox && widgets.contains(control->Name())) widgets[control->Name()]->raise();
  }
}

void FormView::closeEvent(QCloseEvent* event) {
  if (onClose_) onClose_();
  event->accept();
}

}  // namespace quellarn
