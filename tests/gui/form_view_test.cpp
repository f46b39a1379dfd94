/*
 * Checks that a real form window and its model stay in step in both directions, by changing one
 * side and reading the other. A fresh fixture is built before each test, and its widgets are
 * looked up by design name, such as "Edit12", while the model side goes through members such as
 * workerFromFile. Operator input is simulated key by key or by mouse click, and its effect on the
 * model is read at once. Memo text set by the model may reach the screen only when the event loop
 * runs, so those checks wait with the QTRY macros.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <memory>

#include "form_fixture.h"
#include "gui/control_widgets.h"
#include "gui/long_lines.h"
#include "message_box_closer.h"
#include "shown_text.h"
#include "window/form_description.h"

namespace quellarn {
namespace {

using namespace Qt::StringLiterals;

// What the operator gets who selects all of a memo and copies it.
QString copiedText(QPlainTextEdit* memo) {
  // Selecting and copying goes through the memo's own clipboard code, which toPlainText() would
  // bypass. It leaves everything selected, so a caller that types afterwards must move the cursor
  // first or the key replaces the whole text.
  memo->selectAll();
  memo->copy();
  return QApplication::clipboard()->text();
}

// qobject_cast gives null for a widget of another class, so each case is a plain type check. A
// timer has no widget, so nothing can be of that kind. The switch has no default, which lets a
// compiler warn when a new kind is added.
bool isOfKind(const QWidget& widget, ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
      return qobject_cast<const QLineEdit*>(&widget) != nullptr;
    case ControlKind::Memo:
      return qobject_cast<const QPlainTextEdit*>(&widget) != nullptr;
    case ControlKind::Label:
      return qobject_cast<const QLabel*>(&widget) != nullptr;
    case ControlKind::Button:
      return qobject_cast<const QPushButton*>(&widget) != nullptr;
    case ControlKind::CheckBox:
      return qobject_cast<const QCheckBox*>(&widget) != nullptr;
    case ControlKind::ComboBox:
      return qobject_cast<const QComboBox*>(&widget) != nullptr;
    case ControlKind::GroupBox:
      return qobject_cast<const QGroupBox*>(&widget) != nullptr;
    case ControlKind::Timer:
      return false;
  }
  return false;
}

}  // namespace

class FormViewTest : public QObject {
  Q_OBJECT

 private:
  // Held by pointer because the form needs a running application and must start from its design
  // state in each test.
  std::unique_ptr<FormFixture> f;

 private slots:
  // Qt Test calls init() before and cleanup() after each test slot by these names, so no text,
  // handler or disabled state carries over to the next test.
  void init() { f = std::make_unique<FormFixture>(); }
  void cleanup() { f.reset(); }

  void windowHasTheCaptionAPlaceAndAClientAreaThatHoldsTheFrame() {
    QCOMPARE(f->view.windowTitle(), QStringLiteral("Quellarn v3.88"));
    QCOMPARE(f->view.pos(), QPoint(88, 113));
    const QRect client = f->view.rect();
    // geometry() is relative to the parent widget, while rect() starts at 0,0 of the client area.
    // The two can be compared here as long as the frame sits directly in that area.
    const QRect frame = f->widget<QGroupBox>("GroupBox4")->geometry();
    QCOMPARE(frame, QRect(8, 0, 841, 459));
    QVERIFY2(client.contains(frame), "the client area holds GroupBox4");
    // The frame ends at 8 + 841 = 849 across and at 459 down, so these limits leave at most 15
    // spare pixels at the right and 36 at the bottom.
    QVERIFY(client.width() <= 864 && client.height() <= 495);

    auto* connect = f->widget<QPushButton>("Button3");
    QCOMPARE(connect->text(), QStringLiteral("Připojit"));
    // mapTo() turns the button's own corner into window coordinates, so the check holds however
    // deeply the button is nested.
    QCOMPARE(QRect(connect->mapTo(&f->view, QPoint(0, 0)), connect->size()), QRect(384, 416, 97, 25));
  }

  void everyControlIsShownAtItsPlaceWithItsDesignTextAndState() {
    // Mismatches are gathered and reported together at the end, so one run names every control
    // that is wrong instead of stopping at the first.
    QStringList wrong;
    auto expect = [&](bool holds, const ControlDescription& control, const QString& what) {
      if (!holds) wrong << descriptionText(control.name) + u": "_s + what;
    };
    for (const ControlDescription& control : form1Description().controls) {
      auto* widget = f->view.findChild<QWidget*>(descriptionText(control.name));
      // Timers are in the description but must have no widget, so here a failed lookup is the good
      // result.
      if (control.kind == ControlKind::Timer) {
        expect(widget == nullptr, control, u"a timer is not shown"_s);
        continue;
      }
      if (widget == nullptr || !isOfKind(*widget, control.kind)) {
        expect(false, control, u"no widget of its kind"_s);
        // Without a widget of the right kind the checks below would dereference null or compare
        // the wrong thing, so the control is reported once and passed over.
        continue;
      }
      const QString parent = control.parent.empty() ? QString() : descriptionText(control.parent);
      // A control described without a parent must sit in a widget whose object name is empty.
      expect(widget->parentWidget()->objectName() == parent, control, u"parent "_s + widget->parentWidget()->objectName());
      const QRect place = placeOf(control);
      const QRect at = widget->geometry();
      // Labels and check boxes run on where the wider face needs it.
      const bool mayWiden = control.kind == ControlKind::Label || control.kind == ControlKind::CheckBox;
      // Only the width has any play, and only upwards: a label designed 50 pixels wide passes at
      // 60 but fails at 49, while an edit of that width passes at 50 alone.
      const bool widthFits = mayWiden ? at.width() >= place.width() : at.width() == place.width();
      expect(at.topLeft() == place.topLeft() && at.height() == place.height() && widthFits, control,
             u"placed at %1,%2 %3x%4"_s.arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()));
      expect(shownText(*widget) == descriptionText(control.text), control, u"shows "_s + shownText(*widget));
      // isVisibleTo() asks whether the control would show once the window does, so the result does
      // not depend on the window being on screen at this moment.
      expect(widget->isVisibleTo(&f->view) == control.visible, control, u"visibility"_s);
      expect(widget->isEnabled() == control.enabled, control, u"enabled state"_s);
      // The description holds the font height as a negative number of pixels: -11 there must give
      // a pixel size of 11 here.
      expect(widget->font().pixelSize() == -control.fontHeight && widget->font().bold() == control.bold, control,
             u"font"_s);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; ")));
  }

  void modelChangesShowAtOnce() {
    TForm1& form = f->form;
    // One model change and the check of its effect on the screen. The rows run in order on the
    // same form, so a later row sees what the earlier ones changed.
    struct Row {
      const char* what;
      std::function<void()> change;
      std::function<bool()> shown;
    };
    const Row rows[] = {
        {"label caption", [&] { form.portStatus.setCaption(cp1250("COM je uzavřen....")); },
         [&] { return f->widget<QLabel>("Label18")->text() == QStringLiteral("COM je uzavřen...."); }},
        {"button caption", [&] { form.eventsButton.setCaption(cp1250("Ukončit")); },
         [&] { return f->widget<QPushButton>("Button10")->text() == QStringLiteral("Ukončit"); }},
        {"edit text", [&] { form.workerFromFile.setText("100"); },
         [&] { return f->widget<QLineEdit>("Edit12")->text() == QStringLiteral("100"); }},
        {"memo lines", [&] { form.assignmentListing.setText(cp1250("Pracovník\r\n2 3")); },
         [&] { return f->widget<QPlainTextEdit>("Memo5")->toPlainText() == QStringLiteral("Pracovník\n2 3"); }},
        {"memo appends",
         [&] {
           // The two appends must end up as one line, "1234": an append brings no line break of
           // its own.
           form.requestCrcShown.setText("");
           form.requestCrcShown.append("12");
           form.requestCrcShown.append("34");
         },
         [&] { return f->widget<QPlainTextEdit>("Memo4")->toPlainText() == QStringLiteral("1234"); }},
        {"combo items and selection",
         [&] {
           form.parityList.addItem(cp1250("Žádná"));
           form.parityList.addItem(cp1250("Lichá"));
           // The selection comes after the items, since index 1 exists only once the second one
           // has been added.
           form.parityList.setItemIndex(1);
         },
         [&] {
           auto* box = f->widget<QComboBox>("ComboBox4");
           return box->count() == 2 && box->itemText(0) == QStringLiteral("Žádná") && box->currentIndex() == 1 &&
                  box->currentText() == QStringLiteral("Lichá");
         }},
        {"check box", [&] { form.checkParityBox.setChecked(true); },
         [&] { return f->widget<QCheckBox>("CheckBox1")->isChecked(); }},
        {"disabled button", [&] { form.disconnectButton.setEnabled(false); },
         [&] { return !f->widget<QPushButton>("Button4")->isEnabled(); }},
        {"disabled group box and what is inside it", [&] { form.communication.setEnabled(false); },
         [&] {
           // The model disables only the group box; the edit and the memo inside follow because Qt
           // disables the children of a disabled widget.
           return !f->widget<QGroupBox>("GroupBox3")->isEnabled() && !f->widget<QLineEdit>("Edit1")->isEnabled() &&
                  !f->widget<QPlainTextEdit>("Memo1")->isEnabled();
         }},
        {"shown hidden button", [&] { form.listAssignmentsButton.setVisible(true); },
         [&] { return f->widget<QPushButton>("Button6")->isVisible(); }},
        {"hidden edit", [&] { form.workerFromFile.setVisible(false); },
         [&] { return !f->widget<QLineEdit>("Edit12")->isVisible(); }},
    };
    for (const Row& row : rows) {
      row.change();
      // The condition is tried at once and then again while events are processed, for up to two
      // seconds, which gives postponed memo repaints time to arrive.
      QTRY_VERIFY2_WITH_TIMEOUT(row.shown(), row.what, 2000);
    }
  }

  void operatorEditsReachTheModel() {
    TForm1& form = f->form;
    // Code page 1250 has no place for the last character, so the model stores a question mark for
    // it, while the Czech letters before it survive.
    retype(f->widget<QLineEdit>("Edit12"), QStringLiteral("Příliš 字"));
    QCOMPARE(form.workerFromFile.Text(), cp1250("Příliš ?"));
    // The screen shows what the model holds.
    QCOMPARE(f->widget<QLineEdit>("Edit12")->text(), QStringLiteral("Příliš ?"));

    auto* memo = f->widget<QPlainTextEdit>("Memo6");
    memo->setFocus();
    memo->selectAll();
    typeText(memo, QStringLiteral("1"));
    QTest::keyClick(memo, Qt::Key_Return);
    typeText(memo, QStringLiteral("č"));
    // Return makes a single line break in the widget, but the model's text separates lines with a
    // carriage return and a line feed.
    QCOMPARE(form.workerField.Text(), cp1250("1\r\nč"));

    auto* check = f->widget<QCheckBox>("CheckBox4");
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(form.sendAsCharacterBox.Checked());
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!form.sendAsCharacterBox.Checked());

    int clicks = 0;
    // Assigning the handler replaces whatever the form had there, so the click is only counted.
    form.delayedSendButton.OnClick = [&](TObject*) { ++clicks; };
    QTest::mouseClick(f->widget<QPushButton>("Button9"), Qt::LeftButton);
    QCOMPARE(clicks, 1);
  }

  void comboBoxesTakeTypedTextAndSelections() {
    TForm1& form = f->form;
    for (const char* rate : {"4800", "9600", "19200"}) form.baudRateList.addItem(rate);
    form.baudRateList.setItemIndex(1);
    auto* box = f->widget<QComboBox>("ComboBox2");

    box->setFocus();
    // Index 1 is "9600", so one step down selects index 2, "19200", and both the index and the
    // text of the model must follow.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(form.baudRateList.ItemIndex(), 2);
    QCOMPARE(form.baudRateList.Text(), std::string("19200"));

    retype(box->lineEdit(), QStringLiteral("96"));
    QCOMPARE(form.baudRateList.Text(), std::string("96"));
    // "96" is the start of "9600" but not a whole item, so nothing counts as selected and the text
    // must not be completed.
    QCOMPARE(form.baudRateList.ItemIndex(), -1);
    QCOMPARE(box->count(), 3);
    // An editable Qt combo box by default adds the typed text to its list on Return. The count has
    // to stay at 3, or the list would grow with whatever the operator enters.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->count(), 3);
  }

  void aDisabledGroupBoxTakesNoInput() {
    TForm1& form = f->form;
    std::string keys;
    form.terminalLine.OnKeyPress = [&](TObject*, char& key) { keys += key; };
    form.communication.setEnabled(false);
    // The keys are sent straight to the field, yet a disabled widget ignores them. The text stays
    // "Edit1", the one from the design state, and the key handler hears nothing.
    retype(f->widget<QLineEdit>("Edit1"), QStringLiteral("12"));
    QTest::mouseClick(f->widget<QCheckBox>("CheckBox5"), Qt::LeftButton);
    QCOMPARE(form.terminalLine.Text(), std::string("Edit1"));
    QCOMPARE(keys, std::string());
    QVERIFY(!form.sendAsNumberBox.Checked());
    // The system itself still writes the field.
    form.terminalLine.setText("0 0");
    QCOMPARE(f->widget<QLineEdit>("Edit1")->text(), QStringLiteral("0 0"));
  }

  void keyPressReachesTheModelBeforeTheCharacterIsInserted() {
    TForm1& form = f->form;
    form.terminalLine.setText("");
    // Recording the text together with the key is what proves the order: the handler must see the
    // field as it was before that key took effect.
    std::vector<std::pair<char, std::string>> pressed;  // key, and the text when it arrived
    form.terminalLine.OnKeyPress = [&](TObject*, char& key) { pressed.emplace_back(key, form.terminalLine.Text()); };
    auto* field = f->widget<QLineEdit>("Edit1");
    field->setFocus();
    typeText(field, QStringLiteral("ač"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Left);

    // Five keys give four entries, since the left arrow has no character code. The second letter
    // arrives as 0xE8, its place in code page 1250, while the field still holds "a". Backspace is
    // reported with both letters present and only then removes the last one.
    const std::vector<std::pair<char, std::string>> expected = {
        {'a', ""}, {'\xe8', "a"}, {'\r', cp1250("ač")}, {'\b', cp1250("ač")}};
    QCOMPARE(pressed, expected);
    QCOMPARE(form.terminalLine.Text(), std::string("a"));
  }

  void controlCharactersReachTheKeyHandlerAndTheFieldKeepsItsEditActions() {
    TForm1& form = f->form;
    form.terminalLine.setText("ab");
    std::string pressed;
    form.terminalLine.OnKeyPress = [&](TObject*, char& key) { pressed += key; };
    auto* field = f->widget<QLineEdit>("Edit1");
    field->setFocus();
    // As the keyboard sends them: Ctrl with a letter types that letter's control character.
    const auto ctrl = [&](Qt::Key key, char typed) {
      // The text is given explicitly, so the event carries the control character itself and does
      // not depend on what the test library would derive from the key.
      QTest::sendKeyEvent(QTest::Click, field, key, QString(QChar(typed)), Qt::ControlModifier);
    };

    ctrl(Qt::Key_A, '\x01');
    QCOMPARE(field->selectedText(), QStringLiteral("ab"));
    ctrl(Qt::Key_C, '\x03');
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ab"));
    // End drops the selection made by Ctrl+A. Otherwise the paste would replace "ab" with itself
    // instead of adding to it, and the result could not tell whether it worked.
    QTest::keyClick(field, Qt::Key_End);
    ctrl(Qt::Key_V, '\x16');
    QCOMPARE(form.terminalLine.Text(), std::string("abab"));
    // Other control characters are for the line; the field stays as it is.
    QTest::keyClick(field, Qt::Key_Home);
    // Some platforms bind Ctrl+K to deleting up to the end of the line and Ctrl+U to deleting the
    // line. With the cursor at the front, either would visibly empty the field if the widget acted
    // on it.
    ctrl(Qt::Key_K, '\x0b');
    ctrl(Qt::Key_U, '\x15');
    ctrl(Qt::Key_BracketRight, '\x1d');
    QCOMPARE(field->text(), QStringLiteral("abab"));
    QCOMPARE(form.terminalLine.Text(), std::string("abab"));
    // All six control characters are heard, including the three the field also acts on. Home and
    // End add nothing.
    QCOMPARE(pressed, std::string("\x01\x03\x16\x0b\x15\x1d"));
  }

  void aControlCharacterTypedWhileSendingAsCharactersGoesToTheLog() {
    TForm1& form = f->form;
    // Both texts are emptied first, so the field staying empty shows that the character was not
    // inserted, and the log holds this one entry alone.
    form.terminalLine.setText("");
    form.receiveLog.setText("");
    form.sendAsCharacterBox.setChecked(true);
    auto* field = f->widget<QLineEdit>("Edit1");
    field->setFocus();
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    QCOMPARE(form.receiveLog.Text(), cp1250("Posláno:\x03\r\n"));
    QCOMPARE(form.terminalLine.Text(), std::string());
  }

  void slaveFieldTypedKeyByKeyShowsItsHexTwin() {
    // Has to exist before the typing starts, because a range message would come up in the middle
    // of the keys.
    MessageBoxCloser boxes;
    retype(f->widget<QLineEdit>("Edit3"), QStringLiteral("255"));
    QCOMPARE(f->widget<QLineEdit>("Edit2")->text(), QStringLiteral("FF"));
    QCOMPARE(f->form.requestPairs[kSlaveField].hex.Text(), std::string("FF"));
    QVERIFY(boxes.texts.isEmpty());
  }

  void slaveOutOfRangeShowsTheRangeMessageThenItsHex() {
    MessageBoxCloser boxes;
    // The field passes through 2 and 25 before it reaches 256, so exactly one message may appear.
    // The value is not corrected afterwards: the hex field shows 100, which is 256, and the typed
    // text stays.
    retype(f->widget<QLineEdit>("Edit3"), QStringLiteral("256"));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("Hodnota je mimo rozsah 0-255")});
    QCOMPARE(boxes.captions, QStringList{QStringLiteral("Quellarn v3.88")});
    QCOMPARE(f->widget<QLineEdit>("Edit2")->text(), QStringLiteral("100"));
    QCOMPARE(f->widget<QLineEdit>("Edit3")->text(), QStringLiteral("256"));
  }

  void receiveLogKeepsItsEndInView() {
    TForm1& form = f->form;
    auto* log = f->widget<QPlainTextEdit>("Memo1");
    form.receiveLog.setText("");
    for (int line = 0; line < 40; ++line) form.receiveLog.append(cp1250("01 03 \r\n"));
    // Each of the 40 lines ends with a break, and the empty remainder after the last break counts
    // as a block too, hence 41.
    QTRY_COMPARE(log->document()->blockCount(), 41);
    QScrollBar* bar = log->verticalScrollBar();
    // Without this the next check would mean nothing: in a log that fits its window both numbers
    // are 0.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
  }

  void aBurstOfAppendsIsShownInOneRepaintButHeardByTheModelEveryTime() {
    TForm1& form = f->form;
    auto* log = f->widget<QPlainTextEdit>("Memo1");
    form.receiveLog.setText("");
    // Waits until the clearing has been shown, so that its repaint is over before the spy starts
    // to count.
    QTRY_COMPARE(log->toPlainText(), QString());
    int changes = 0;
    form.receiveLog.OnChange = [&](TObject*) { ++changes; };
    QSignalSpy repaints(log->document(), &QTextDocument::contentsChange);

    QString expected;
    for (int byte = 0; byte < 1000; ++byte) {
      // The numbers run from 10 to 99 and start over, so each has two digits to split: byte 95
      // gives 10 + 5 = 15, appended as "1", "5" and a blank.
      const std::string digits = std::to_string(10 + byte % 90);
      form.receiveLog.append(digits.substr(0, 1));
      form.receiveLog.append(digits.substr(1));
      form.receiveLog.append(" ");
      expected += QString::fromStdString(digits) + u' ';
    }
    QCOMPARE(changes, 3000);
    // The loop above never lets events run, so the document must still be untouched after 3000
    // appends. The wait that follows lets the single repaint through.
    QCOMPARE(repaints.count(), 0);
    QTRY_COMPARE(log->toPlainText(), expected);
    QCOMPARE(repaints.count(), 1);
  }

  void anOperatorEditOfALaggingMemoStartsFromTheModelsText() {
    TForm1& form = f->form;
    auto* log = f->widget<QPlainTextEdit>("Memo1");
    form.receiveLog.setText("");
    QTRY_COMPARE(log->toPlainText(), QString());
    form.receiveLog.append("12 ");
    log->setFocus();
    log->moveCursor(QTextCursor::End);
    // No events run between the append and this key, so the widget may still be empty. The pending
    // text has to be brought in before the key is applied, or "12 " would be lost from the model.
    typeText(log, QStringLiteral("x"));
    QCOMPARE(form.receiveLog.Text(), std::string("12 x"));
  }

  void aLongLogIsShownInShortBlocksAndARepaintAddsOnlyWhatCame() {
    TForm1& form = f->form;
    auto* log = f->widget<QPlainTextEdit>("Memo1");
    // A megabyte of received bytes on one line, as when nothing empties the log for hours.
    std::string bytes;
    while (bytes.size() < 1'000'000) bytes += "12 ";
    // The pieces are three characters long, so the text ends up at 1,000,002 characters, just over
    // the size awaited below.
    form.receiveLog.setText(bytes);
    QTRY_VERIFY(log->document()->characterCount() > 1'000'000);
    const auto longestBlock = [&] {
      int longest = 0;
      for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next()) {
        longest = std::max(longest, block.length());
      }
      return longest;
    };
    // The time a repaint takes grows with the block it lays out.
    QVERIFY2(longestBlock() <= 2 * kLongLine, qPrintable(QString::number(longestBlock())));

    QSignalSpy changes(log->document(), &QTextDocument::contentsChange);
    const int shown = log->document()->characterCount();
    for (int byte = 0; byte < 3; ++byte) form.receiveLog.append("34 ");
    // At least nine, because the repaint may also put in a break of the screen, which counts as a
    // character.
    QTRY_VERIFY(log->document()->characterCount() >= shown + 9);
    const int end = log->document()->characterCount();
    for (const QList<QVariant>& change : changes) {
      const int position = change.at(0).toInt();
      const int removed = change.at(1).toInt();
      const int added = change.at(2).toInt();
      // Nothing may be removed and the insertion must lie at the very end. The count includes the
      // closing separator, so nine characters put in at once start at end - 10, two inside the
      // limit.
      QVERIFY2(removed == 0 && added <= 9 && position >= end - 12,
               qPrintable(QStringLiteral("%1 %2 %3 of %4").arg(position).arg(removed).arg(added).arg(end)));
    }
    QVERIFY(longestBlock() <= 2 * kLongLine);
    QCOMPARE(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());

    // What the operator copies is the log's text, without the breaks of the screen.
    QCOMPARE(copiedText(log), screenMemoText(form.receiveLog.Text()));
  }

  void operatorEditsOfALongLineGoIntoTheModelWithoutTheBreaksOfTheScreen() {
    TForm1& form = f->form;
    auto* log = f->widget<QPlainTextEdit>("Memo1");
    std::string line;
    while (line.size() < 3 * kLongLine) line += "12 ";
    form.receiveLog.setText(line);
    QTRY_VERIFY(log->document()->blockCount() >= 3);
    // The line has no break of its own, so the length of the first block is the index at which the
    // screen breaks it. Before and after are the model's text on either side of that point.
    const int firstBlock = log->document()->firstBlock().text().size();
    const std::string before = line.substr(0, static_cast<std::size_t>(firstBlock));
    const std::string after = line.substr(static_cast<std::size_t>(firstBlock));
    log->setFocus();
    // Puts the cursor right behind the first break of the screen, the place where an edit could
    // most easily carry that break into the model.
    const auto atTheSecondBlock = [&] { log->setTextCursor(QTextCursor(log->document()->findBlockByNumber(1))); };

    atTheSecondBlock();
    typeText(log, QStringLiteral("z"));
    QCOMPARE(form.receiveLog.Text(), before + "z" + after);
    QTest::keyClick(log, Qt::Key_Backspace);
    QCOMPARE(form.receiveLog.Text(), line);
    // Deleting a break of the screen joins two of its lines and leaves the text as it was.
    atTheSecondBlock();
    QTest::keyClick(log, Qt::Key_Backspace);
    QCOMPARE(form.receiveLog.Text(), line);
    // The cursor still stands where the deleted break was, so this real break falls between the
    // same two parts and, unlike the screen's, must reach the model.
    QTest::keyClick(log, Qt::Key_Return);
    QCOMPARE(form.receiveLog.Text(), before + "\r\n" + after);
    QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
    typeText(log, QStringLiteral("x"));
    QCOMPARE(form.receiveLog.Text(), before + "\r\n" + after + "x");
    // What comes afterwards is added to the line the operator left.
    form.receiveLog.append("56 ");
    QTRY_COMPARE(copiedText(log), screenMemoText(form.receiveLog.Text()));
    // The comparison above left the whole log selected. Moving to the end clears that, so the next
    // letter is added instead of replacing everything.
    QTest::keyClick(log, Qt::Key_End, Qt::ControlModifier);
    typeText(log, QStringLiteral("y"));
    QCOMPARE(form.receiveLog.Text(), before + "\r\n" + after + "x56 y");
  }

  void closingTheWindowRunsTheCloseHook() {
    // close() returns true only if the window accepted it. The hook must then have run exactly
    // once.
    QVERIFY(f->view.close());
    QCOMPARE(f->closeHookRuns, 1);
  }
};

}  // namespace quellarn

// Supplies a main() that creates the application object before any test builds a widget. The
// generated file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(quellarn::FormViewTest)
#include "form_view_test.moc"
