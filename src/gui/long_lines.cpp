/*
 * Splits long lines for the screen and undoes it for the model: cutLongLines chooses the cuts,
 * while ViewBreaks tracks the resulting breaks through edits and leaves them out of the text it
 * returns.
 */
#include "gui/long_lines.h"

#include <algorithm>

namespace quellarn {
namespace {

// The characters that start a new block of a document.
bool startsABlock(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

}  // namespace

QStringList cutLongLines(const QString& text, int& lineLength) {
  QStringList pieces;
  QString piece;
  for (const QChar c : text) {
    piece += c;
    if (startsABlock(c)) {
      lineLength = 0;
      continue;
    }
    ++lineLength;
    // Blanks at 4095 and 4098 cut after 4098; with no blank the cut comes after 8192.
    if ((lineLength >= kLongLine && c == u' ') || lineLength >= 2 * kLongLine) {
      pieces << piece;
      piece.clear();
      lineLength = 0;
    }
  }
  // Added even when empty, so two cuts always give three pieces.
  pieces << piece;
  return pieces;
}

void ViewBreaks::edited(int position, int removed, int added) {
  std::vector<int> kept;
  kept.reserve(positions_.size());
  for (const int at : positions_) {
    if (at < position) {
      kept.push_back(at);
    } else if (at >= position + removed) {
      // Replacing 2 characters at 3 with 5 moves a break from 10 to 13.
      kept.push_back(at + added - removed);
    }
  }
  positions_ = std::move(kept);
}

QString ViewBreaks::typed(const QString& documentText, int first) const {
  QString text;
  text.reserve(documentText.size());
  auto next = std::lower_bound(positions_.begin(), positions_.end(), first);
  for (int i = 0; i < documentText.size(); ++i) {
    const QChar c = documentText.at(i);
    while (next != positions_.end() && *next < first + i) ++next;
    if (next != positions_.end() && *next == first + i && c == QChar::ParagraphSeparator) continue;
    text += c == QChar::ParagraphSeparator || c == QChar::LineSeparator ? QChar(u'\n') : c;
  }
  return text;
}

}  // namespace quellarn
