/*
 * Builds the Qt widget for a control and keeps the two in step. createControlWidget picks the
 * builder by kind; the widget is placed from the control's description and bound, so that model
 * changes repaint it. Operator actions go the other way, through the form into the model, and
 * check and combo boxes are then repainted from it at once. The callbacks hold plain references to
 * form and control, so both must outlive the widgets.
 */
#include "gui/control_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

#include "gui/control_binding.h"
#include "gui/edit_view.h"
#include "gui/memo_view.h"
#include "gui/screen_text.h"

namespace quellarn {
namespace {

// Named after the control, at its place, in its font.
template <typename Widget>
Widget* placed(Widget* widget, const ControlDescription& description) {
  widget->setObjectName(descriptionText(description.name));
  widget->setGeometry(placeOf(description));
  widget->setFont(fontOf(description.fontHeight, description.bold));
  return widget;
}

// The face here is wider than the one the window was designed with: a text never gets cut, it runs on instead
// (as a label that sizes itself to its caption does).
void widenToFit(QWidget& view, const ControlDescription& description) {
  // Measured from the described width, not the present one, so a label widened for a long caption
  // shrinks again with a short one. A described 80 and a hint of 95 give 95; a hint of 60 gives
  // 80.
  view.resize(std::max(description.place.width, view.sizeHint().width()), view.height());
}

QWidget* labelView(TLabel& label, QWidget* parent) {
  auto* view = placed(new QLabel(parent), label.description());
  view->setTextFormat(Qt::PlainText);
  view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  bindControl(label, *view, [&label, view] {
    view->setText(screenText(label.Caption()));
    widenToFit(*view, label.description());
  });
  return view;
}

QWidget* buttonView(TForm1& form, TButton& button, QWidget* parent) {
  auto* view = placed(new QPushButton(parent), button.description());
  QObject::connect(view, &QPushButton::clicked, view, [&form, &button] { form.operatorClick(button); });
  bindControl(button, *view, [&button, view] { view->setText(screenText(button.Caption())); });
  return view;
}

QWidget* checkBoxView(TForm1& form, TCheckBox& checkBox, QWidget* parent) {
  auto* view = placed(new QCheckBox(screenText(checkBox.Caption()), parent), checkBox.description());
  widenToFit(*view, checkBox.description());
  auto showModel = [&checkBox, view] {
    const QSignalBlocker quiet(view);
    view->setChecked(checkBox.Checked());
  };
  // clicked, not toggled: only the operator's ticks.
  QObject::connect(view, &QCheckBox::clicked, view, [&form, &checkBox, showModel](bool checked) {
    form.operatorCheck(checkBox, checked);
    // Qt has already flipped the box by now; if the model did not take the tick, this puts the box
    // back.
    showModel();
  });
  bindControl(checkBox, *view, showModel);
  return view;
}

// Compares the texts as shown, in order, so that the list is rebuilt only when it differs.
bool sameItems(const QComboBox& view, const std::vector<std::string>& items) {
  if (view.count() != static_cast<int>(items.size())) return false;
  for (int i = 0; i < view.count(); ++i) {
    if (view.itemText(i) != screenText(items[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

QWidget* comboBoxView(TForm1& form, TComboBox& comboBox, QWidget* parent) {
  auto* view = placed(new QComboBox(parent), comboBox.description());
  view->setEditable(true);
  // The list holds the model's items only; Enter must not add the typed text to it.
  view->setInsertPolicy(QComboBox::NoInsert);
  auto showModel = [&comboBox, view] {
    const QSignalBlocker quiet(view);
    if (!sameItems(*view, comboBox.Items())) {
      view->clear();
      for (const std::string& item : comboBox.Items()) view->addItem(screenText(item));
    }
    // The index goes before the text: setCurrentIndex overwrites the edit line with the item's
    // text, so in the other order typed text that matches no item would be lost.
    if (view->currentIndex() != comboBox.ItemIndex()) view->setCurrentIndex(comboBox.ItemIndex());
    const QString text = screenText(comboBox.Text());
    // Setting an equal text would still move the cursor to the end while the operator types in the
    // middle.
    if (view->currentText() != text) view->setEditText(text);
  };
  QObject::connect(view->lineEdit(), &QLineEdit::textEdited, view, [&form, &comboBox, showModel](const QString& text) {
    form.operatorWrite(comboBox, modelText(text));
    showModel();
  });
  // activated comes for the operator's choice only, even of the item already current.
  QObject::connect(view, &QComboBox::activated, view, [&form, &comboBox, showModel](int index) {
    form.operatorSelect(comboBox, index);
    showModel();
  });
  bindControl(comboBox, *view, showModel);
  return view;
}

QWidget* groupBoxView(TGroupBox& groupBox, QWidget* parent) {
  auto* view = placed(new QGroupBox(screenText(groupBox.Caption()), parent), groupBox.description());
  // The caption is set once, above; after that only the enabled and visible states follow the
  // model.
  bindControl(groupBox, *view, [] {});
  return view;
}

}  // namespace

QWidget* createControlWidget(TForm1& form, TControl& control, QWidget* parent) {
  // The casts below are unchecked, so kind() must match the control's real class.
  switch (control.kind()) {
    case ControlKind::Edit:
      return placed(new EditView(form, static_cast<TEdit&>(control), parent), control.description());
    case ControlKind::Memo:
      return placed(new MemoView(form, static_cast<TMemo&>(control), parent), control.description());
    case ControlKind::Label:
      return labelView(static_cast<TLabel&>(control), parent);
    case ControlKind::Button:
      return buttonView(form, static_cast<TButton&>(control), parent);
    case ControlKind::CheckBox:
      return checkBoxView(form, static_cast<TCheckBox&>(control), parent);
    case ControlKind::ComboBox:
      return comboBoxView(form, static_cast<TComboBox&>(control), parent);
    case ControlKind::GroupBox:
      return groupBoxView(static_cast<TGroupBox&>(control), parent);
    case ControlKind::Timer:
      return nullptr;
  }
  return nullptr;
}

QRect placeOf(const ControlDescription& description) {
  const Place& place = description.place;
  // A limit of zero or less means none; a height of 300 with a limit of 200 gives 200.
  const int height = description.maxHeight > 0 ? std::min(place.height, description.maxHeight) : place.height;
  return {place.left, place.top, place.width, height};
}

QFont fontOf(int fontHeight, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // The described height must be negative: -11 becomes 11 pixels, and Qt refuses a size that is
  // not above zero.
  font.setPixelSize(-fontHeight);
  font.setBold(bold);
  return font;
}

}  // namespace quellarn
