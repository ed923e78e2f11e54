#include <QtTest>
#include <stdexcept>

#include "error_box_catcher.h"
#include "views/error_box.h"

namespace {

// What openbox's title bar takes beside its caption, in pixels: the window icon, the
// minimise, maximise and close buttons and the padding between them (14, 44 and 17, measured
// with its default theme).
constexpr int kTitleBarExtras = 75;

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void TextEndsInAPeriodWhenItsLastCharacterSortsAfterIt_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "Division by zero"
                            << "Division by zero.";
    QTest::newRow("digit") << "Error 7"
                           << "Error 7.";
    QTest::newRow("question mark") << "Why?"
                                   << "Why?.";
    QTest::newRow("slash, just after the period") << "a/"
                                                  << "a/.";
    QTest::newRow("period") << "Done."
                            << "Done.";
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("hyphen, just before the period") << "a-"
                                                    << "a-";
    QTest::newRow("closing parenthesis") << "(x)"
                                         << "(x)";
    QTest::newRow("space") << "Trailing "
                           << "Trailing ";
    QTest::newRow("non-ASCII letter") << "Kein Zugriff für"
                                      << "Kein Zugriff für.";
    QTest::newRow("empty") << ""
                           << "";
  }
  void TextEndsInAPeriodWhenItsLastCharacterSortsAfterIt() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(ErrorBoxText(message), text);
  }

  // A handler's exception reaches the box, captioned with the application's name, and
  // RunHandler returns once the box is closed.
  void HandlerExceptionsAreShownInTheBox_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("std::exception") << 0 << "List index out of bounds at 3.";
    QTest::newRow("not an exception") << 1 << "";
  }
  void HandlerExceptionsAreShownInTheBox() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QCoreApplication::setApplicationName("Zentavo");
    ErrorBoxCatcher catcher;
    RunHandler([kind] {
      if (kind == 0) throw std::out_of_range("List index out of bounds at 3");
      throw 42;
    });
    QCOMPARE(catcher.Boxes().size(), 1);
    const ErrorBoxCatcher::Box& box = catcher.Boxes().front();
    QCOMPARE(box.title, "Zentavo");
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  // The box is owned by the program's window also while another program is active, when the
  // application has no active window, and asks to stay above every window; during start-up,
  // before any window exists, it has no owner and stays on top by itself.
  void TheBoxOpensAboveTheForm_data() {
    QTest::addColumn<bool>("formShown");
    QTest::newRow("another program active") << true;
    QTest::newRow("start-up, no window yet") << false;
  }
  void TheBoxOpensAboveTheForm() {
    QFETCH(bool, formShown);
    QWidget form(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    if (formShown) {
      form.show();
      QVERIFY(QTest::qWaitForWindowActive(&form));
      QApplication::setActiveWindow(nullptr);
    }
    QCOMPARE(QApplication::activeWindow(), nullptr);
    ErrorBoxCatcher catcher;
    RunHandler([] { throw std::runtime_error("Cannot read the board"); });
    QCOMPARE(catcher.Boxes().size(), 1);
    QCOMPARE(catcher.Boxes().front().owner, formShown ? &form : nullptr);
    QVERIFY(catcher.Boxes().front().onTop);
  }

  // However short the text, the box is wide enough for the window manager to show its whole
  // caption beside the title bar's icon and buttons.
  void TheBoxIsWideEnoughForItsCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "Zentavo"
                           << "";
    QTest::newRow("short") << "Zentavo"
                           << "Stop!";
    QTest::newRow("long caption") << "Zentavo from a rather long program file name"
                                  << "Stop!";
  }
  void TheBoxIsWideEnoughForItsCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QCoreApplication::setApplicationName(caption);
    ErrorBoxCatcher catcher;
    RunHandler([&] { throw std::runtime_error(message.toStdString()); });
    QCOMPARE(catcher.Boxes().size(), 1);
    QFont titleFont = QApplication::font("QMessageBox");
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarExtras;
    QVERIFY2(catcher.Boxes().front().width >= needed,
             qPrintable(QString("%1 < %2").arg(catcher.Boxes().front().width).arg(needed)));
  }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
