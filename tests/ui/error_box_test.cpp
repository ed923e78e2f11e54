#include <QtTest>
#include <stdexcept>

#include "error_box_catcher.h"
#include "platform/qt/error_box.h"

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
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
