#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace quellarn {

// A line of a memo longer than this is shown in several blocks of the screen: a repaint lays out the whole block it
// changes, so a receive log that nothing empties would cost more with every byte. Above the 3 to 4 characters of
// each of the bytes that a 5-second cycle receives, and short enough that laying it out stays cheap.
inline constexpr int kLongLine = 4096;

// Cuts `text`, which continues a line of `lineLength` characters on the screen, into the pieces that go into blocks
// of their own: after the first blank at or beyond kLongLine characters of a line, between a byte's blank and the
// next byte, or at twice that where no blank comes. Leaves `lineLength` at the length of the line the last piece
// ends.
QStringList cutLongLines(const QString& text, int& lineLength);

// The document positions of the block breaks that the view made and the model's text does not have, kept in step
// with the operator's edits of the document.
class ViewBreaks {
 public:
  void clear() { positions_.clear(); }
  // A break the view has just made at the end of the document.
  void add(int position) { positions_.push_back(position); }
  // The document changed at `position`: `removed` characters went, `added` came. A break among those removed is gone.
  void edited(int position, int removed, int added);
  // The text of the document's characters from `first` on, as the operator typed it: the view's breaks left out,
  // every other block break a line feed.
  QString typed(const QString& documentText, int first) const;

 private:
  std::vector<int> positions_;  // ascending
};

}  // namespace quellarn
