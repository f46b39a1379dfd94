/*
 * Checks how a Qt key event, given as key, modifiers and text, turns into the code page 1250 bytes
 * that an edit's key handler receives. The data slot fills a table with one row per case, and Qt
 * Test runs the test slot once for each row. An empty result stands for a key that gives the
 * handler nothing.
 */
#include <QTest>

#include "gui/key_codes.h"

namespace quellarn {

class KeyCodesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test finds this slot by the name of the test plus "_data". Values must follow the order of
  // the columns and match their types exactly, which is why the keys are cast to int and single
  // modifiers to the flags type.
  void keyPressGivesTheCodesAnEditsKeyHandlerSees_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("codes");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    QTest::newRow("Enter") << int(Qt::Key_Return) << none << QStringLiteral("\r") << QByteArray("\r");
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                         << QStringLiteral("\r") << QByteArray("\r");
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << ctrl << QStringLiteral("\n") << QByteArray("\n");
    // The text says carriage return but a line feed is expected, so with Ctrl held the key and the
    // modifier decide, not the text.
    QTest::newRow("Ctrl+Enter on the keypad") << int(Qt::Key_Enter) << (ctrl | Qt::KeypadModifier)
                                              << QStringLiteral("\r") << QByteArray("\n");
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << QStringLiteral("\r") << QByteArray("\r");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << QStringLiteral("\b") << QByteArray("\b");
    // The event carries no text at all, so 0x7F has to come from the key and the modifier.
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << QString() << QByteArray("\x7f");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << none << QStringLiteral("\x1b") << QByteArray("\x1b");
    QTest::newRow("a letter") << int(Qt::Key_A) << none << QStringLiteral("a") << QByteArray("a");
    QTest::newRow("a capital") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QStringLiteral("A")
                               << QByteArray("A");
    QTest::newRow("a blank") << int(Qt::Key_Space) << none << QStringLiteral(" ") << QByteArray(" ");
    // The key is the code point of the capital letter, but the text is the small one, and the text
    // gives the result: 0xE8.
    QTest::newRow("a Czech letter") << 0x10C << none << QStringLiteral("č") << QByteArray("\xe8");
    QTest::newRow("the euro sign") << int(Qt::Key_unknown) << none << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("a letter the code page lacks") << int(Qt::Key_unknown) << none << QStringLiteral("字")
                                                  << QByteArray("?");
    // This character takes two UTF-16 units but must give one question mark, so the text has to be
    // converted by whole characters.
    QTest::newRow("beyond the first plane") << int(Qt::Key_unknown) << none << QStringLiteral("😀") << QByteArray("?");
    // One event can bring several characters, and their codes come in the same order. The expected
    // literal is split because "\xf2a" would be read as a single escape.
    QTest::newRow("composed, two characters") << int(Qt::Key_unknown) << none << QStringLiteral("ňa")
                                              << QByteArray("\xf2" "a");
    // Ctrl with a letter is its control character, whatever text the platform puts with it.
    QTest::newRow("Ctrl+C typed as 3") << int(Qt::Key_C) << ctrl << QStringLiteral("\x03") << QByteArray("\x03");
    QTest::newRow("Ctrl+A typed as 1") << int(Qt::Key_A) << ctrl << QStringLiteral("\x01") << QByteArray("\x01");
    // The code is the letter's place in the alphabet: C is 67 and 67 - 64 = 3. In the same way Z
    // gives 26 and the closing bracket 93 - 64 = 29.
    QTest::newRow("Ctrl+C typed as the letter") << int(Qt::Key_C) << ctrl << QStringLiteral("c")
                                                << QByteArray("\x03");
    QTest::newRow("Ctrl+Z without a text") << int(Qt::Key_Z) << ctrl << QString() << QByteArray("\x1a");
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << (ctrl | Qt::ShiftModifier) << QStringLiteral("\x16")
                                  << QByteArray("\x16");
    QTest::newRow("Ctrl+[ typed as Escape") << int(Qt::Key_BracketLeft) << ctrl << QStringLiteral("\x1b")
                                            << QByteArray("\x1b");
    QTest::newRow("Ctrl+] typed as 29") << int(Qt::Key_BracketRight) << ctrl << QStringLiteral("\x1d")
                                        << QByteArray("\x1d");
    // AltGr comes as Ctrl+Alt on some systems: the character it types counts.
    QTest::newRow("AltGr+Q") << int(Qt::Key_Q) << (ctrl | Qt::AltModifier) << QStringLiteral("\\")
                             << QByteArray("\\");
    QTest::newRow("Ctrl+an arrow") << int(Qt::Key_Left) << ctrl << QString() << QByteArray();
    // Delete brings the text 0x7F and still gives nothing, so its text must not simply be passed
    // on. Tab below is the same case.
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << QStringLiteral("\x7f") << QByteArray();
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << QStringLiteral("\t") << QByteArray();
    QTest::newRow("an arrow") << int(Qt::Key_Left) << none << QString() << QByteArray();
    QTest::newRow("a function key") << int(Qt::Key_F5) << none << QString() << QByteArray();
  }

  void keyPressGivesTheCodesAnEditsKeyHandlerSees() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, typed);
    QFETCH(QByteArray, codes);
    // Compared as byte arrays, so a failure prints the bytes of both sides.
    QCOMPARE(QByteArray::fromStdString(keyCodes(key, modifiers, typed)), codes);
  }
};

}  // namespace quellarn

QTEST_MAIN(quellarn::KeyCodesTest)
#include "key_codes_test.moc"
