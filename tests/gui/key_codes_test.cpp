#include <QTest>

#include "gui/key_codes.h"

namespace quellarn {

class KeyCodesTest : public QObject {
  Q_OBJECT

 private slots:
  void keyPressGivesTheCodesAnEditsKeyHandlerSees_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("codes");
    QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("\r") << QByteArray("\r");
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << QStringLiteral("\r") << QByteArray("\r");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QStringLiteral("\b") << QByteArray("\b");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << QStringLiteral("\x1b") << QByteArray("\x1b");
    QTest::newRow("a letter") << int(Qt::Key_A) << QStringLiteral("a") << QByteArray("a");
    QTest::newRow("a blank") << int(Qt::Key_Space) << QStringLiteral(" ") << QByteArray(" ");
    QTest::newRow("a Czech letter") << 0x10C << QStringLiteral("č") << QByteArray("\xe8");
    QTest::newRow("the euro sign") << int(Qt::Key_unknown) << QStringLiteral("€") << QByteArray("\x80");
    QTest::newRow("a letter the code page lacks") << int(Qt::Key_unknown) << QStringLiteral("字") << QByteArray("?");
    QTest::newRow("beyond the first plane") << int(Qt::Key_unknown) << QStringLiteral("😀") << QByteArray("?");
    QTest::newRow("composed, two characters") << int(Qt::Key_unknown) << QStringLiteral("ňa") << QByteArray("\xf2" "a");
    QTest::newRow("a shortcut") << int(Qt::Key_C) << QStringLiteral("\x03") << QByteArray();
    QTest::newRow("Delete") << int(Qt::Key_Delete) << QStringLiteral("\x7f") << QByteArray();
    QTest::newRow("Tab") << int(Qt::Key_Tab) << QStringLiteral("\t") << QByteArray();
    QTest::newRow("an arrow") << int(Qt::Key_Left) << QString() << QByteArray();
  }

  void keyPressGivesTheCodesAnEditsKeyHandlerSees() {
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QByteArray, codes);
    QCOMPARE(QByteArray::fromStdString(keyCodes(key, typed)), codes);
  }
};

}  // namespace quellarn

QTEST_MAIN(quellarn::KeyCodesTest)
#include "key_codes_test.moc"
