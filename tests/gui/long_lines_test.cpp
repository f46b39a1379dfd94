#include <QTest>

#include "gui/long_lines.h"

namespace quellarn {
namespace {

QString repeated(const QString& piece, int times) { return piece.repeated(times); }

// Where the pieces of a cut end, counted in characters from the start of the text.
QList<int> cutsOf(const QStringList& pieces) {
  QList<int> cuts;
  int at = 0;
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) cuts << (at += static_cast<int>(pieces[i].size()));
  return cuts;
}

}  // namespace

class LongLinesTest : public QObject {
  Q_OBJECT

 private slots:
  void aLongLineIsCutBetweenTwoBytes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineBefore");
    QTest::addColumn<QList<int>>("cuts");
    QTest::addColumn<int>("lineAfter");
    const QString bytes = repeated(QStringLiteral("12 "), 3000);  // 9000 characters
    QTest::newRow("a short line") << QStringLiteral("01 03 ") << 0 << QList<int>{} << 6;
    // 4098 is the first blank at or beyond 4096 characters, then 4098 more.
    QTest::newRow("bytes on one line") << bytes << 0 << QList<int>{4098, 8196} << 804;
    QTest::newRow("continuing a line") << QStringLiteral("12 34 ") << kLongLine - 2 << QList<int>{3} << 3;
    QTest::newRow("line ends start afresh")
        << repeated(QStringLiteral("12 "), 1000) + u'\n' + repeated(QStringLiteral("12 "), 1000) << 2000
        << QList<int>{2097} << 3000;
    QTest::newRow("a CR starts afresh too") << QStringLiteral("1\r2 ") << kLongLine << QList<int>{} << 2;
    QTest::newRow("no blank at all") << QString(2 * kLongLine + 5, u'x') << 0 << QList<int>{2 * kLongLine} << 5;
  }

  void aLongLineIsCutBetweenTwoBytes() {
    QFETCH(QString, text);
    QFETCH(int, lineBefore);
    QFETCH(QList<int>, cuts);
    QFETCH(int, lineAfter);
    int line = lineBefore;
    const QStringList pieces = cutLongLines(text, line);
    QCOMPARE(pieces.join(QString()), text);
    QCOMPARE(cutsOf(pieces), cuts);
    QCOMPARE(line, lineAfter);
  }

  void theViewsBreaksFollowTheEditsAndAreLeftOutOfTheTypedText() {
    const QChar separator = QChar::ParagraphSeparator;
    // "ab|cd" and "ef", the view's break after b, a line end after d.
    QString document = QStringLiteral("ab") + separator + QStringLiteral("cd") + separator + QStringLiteral("ef");
    ViewBreaks breaks;
    breaks.add(2);
    QCOMPARE(breaks.typed(document, 0), QStringLiteral("abcd\nef"));
    // A selection that begins after the break.
    QCOMPARE(breaks.typed(document.mid(3), 3), QStringLiteral("cd\nef"));

    // The operator types x at the start: the break moves with the text.
    document.insert(0, u'x');
    breaks.edited(0, 0, 1);
    QCOMPARE(breaks.typed(document, 0), QStringLiteral("xabcd\nef"));
    // The operator types y just before the break.
    document.insert(3, u'y');
    breaks.edited(3, 0, 1);
    QCOMPARE(breaks.typed(document, 0), QStringLiteral("xabycd\nef"));
    // Deleting the break joins the lines; a line end the operator types there is a line end.
    document.remove(4, 1);
    breaks.edited(4, 1, 0);
    document.insert(4, separator);
    breaks.edited(4, 0, 1);
    QCOMPARE(breaks.typed(document, 0), QStringLiteral("xaby\ncd\nef"));
  }
};

}  // namespace quellarn

QTEST_MAIN(quellarn::LongLinesTest)
#include "long_lines_test.moc"
