/*
 * Lets a test read any of seven widget kinds through a plain QWidget by trying one cast after
 * another. None of these classes derives from another, so the order of the casts does not matter.
 */
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

namespace quellarn {

// The text a widget shows, whatever its kind.
inline QString shownText(const QWidget& widget) {
  if (const auto* w = qobject_cast<const QLineEdit*>(&widget)) return w->text();
  if (const auto* w = qobject_cast<const QPlainTextEdit*>(&widget)) return w->toPlainText();
  if (const auto* w = qobject_cast<const QLabel*>(&widget)) return w->text();
  if (const auto* w = qobject_cast<const QCheckBox*>(&widget)) return w->text();
  if (const auto* w = qobject_cast<const QPushButton*>(&widget)) return w->text();
  if (const auto* w = qobject_cast<const QComboBox*>(&widget)) return w->currentText();
  if (const auto* w = qobject_cast<const QGroupBox*>(&widget)) return w->title();
  // Other kinds give a null string, which compares equal to an empty one.
  return {};
}

}  // namespace quellarn
