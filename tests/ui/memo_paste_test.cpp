#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "views/memo_view.h"

namespace {

// What a clipboard or a drag from another program may hold.
enum class Data { kEmpty, kImage, kUrls, kText, kTextAndUrls, kWindowsLines, kLineSeparator };

std::unique_ptr<QMimeData> MakeData(Data data) {
  auto mime = std::make_unique<QMimeData>();
  switch (data) {
    case Data::kEmpty:
      break;
    case Data::kImage: {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(Qt::green);
      mime->setImageData(image);
      break;
    }
    case Data::kUrls:
      mime->setUrls({QUrl("file:///tmp/5.txt"), QUrl("https://example.org/6")});
      break;
    case Data::kText:
      mime->setText("5");
      break;
    case Data::kTextAndUrls:
      mime->setUrls({QUrl("file:///tmp/5.txt")});
      mime->setText("/tmp/5.txt");
      break;
    case Data::kWindowsLines:
      mime->setText("5\r\n6\r\n");
      break;
    case Data::kLineSeparator:
      mime->setText(QString("5") + QChar::LineSeparator + "6" + QChar::ParagraphSeparator);
      break;
  }
  return mime;
}

// The list's text before each case.
constexpr char kStart[] = "0\n1";

// The ways data from outside reaches a list.
enum class Way { kCtrlV, kShiftInsert, kMenuPaste, kDrop };

// The list's entries as the logic reads them.
QStringList Entries(const TMemo& memo) {
  QStringList entries;
  for (int i = 0; i < memo.Count(); ++i) entries << QString::fromStdString(memo.Strings(i));
  return entries;
}

}  // namespace

Q_DECLARE_METATYPE(Data)
Q_DECLARE_METATYPE(Way)

class MemoPasteTest : public QObject {
  Q_OBJECT

 private slots:
  // Every way in inserts the data's plain text at the caret (the drop point for a drop), and
  // nothing when the data has none; the logic then reads the lines the list shows.
  void PasteAndDrop_data() {
    QTest::addColumn<Way>("way");
    QTest::addColumn<Data>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    const QString kept = kStart;
    const QStringList keptEntries{"0", "1"};
    QTest::newRow("Ctrl+V, empty") << Way::kCtrlV << Data::kEmpty << kept << keptEntries;
    QTest::newRow("Shift+Insert, empty")
        << Way::kShiftInsert << Data::kEmpty << kept << keptEntries;
    QTest::newRow("Ctrl+V, image") << Way::kCtrlV << Data::kImage << kept << keptEntries;
    QTest::newRow("Ctrl+V, urls") << Way::kCtrlV << Data::kUrls << kept << keptEntries;
    QTest::newRow("Ctrl+V, text") << Way::kCtrlV << Data::kText << "50\n1"
                                  << QStringList{"50", "1"};
    QTest::newRow("Shift+Insert, text")
        << Way::kShiftInsert << Data::kText << "50\n1" << QStringList{"50", "1"};
    QTest::newRow("Ctrl+V, Windows line breaks")
        << Way::kCtrlV << Data::kWindowsLines << "5\n6\n0\n1" << QStringList{"5", "6", "0", "1"};
    QTest::newRow("Ctrl+V, line and paragraph separators")
        << Way::kCtrlV << Data::kLineSeparator << "5\n6\n0\n1" << QStringList{"5", "6", "0", "1"};
    QTest::newRow("menu Paste, empty") << Way::kMenuPaste << Data::kEmpty << kept << keptEntries;
    QTest::newRow("menu Paste, text")
        << Way::kMenuPaste << Data::kText << "50\n1" << QStringList{"50", "1"};
    QTest::newRow("drop, empty") << Way::kDrop << Data::kEmpty << kept << keptEntries;
    QTest::newRow("drop, image") << Way::kDrop << Data::kImage << kept << keptEntries;
    QTest::newRow("drop, urls") << Way::kDrop << Data::kUrls << kept << keptEntries;
    QTest::newRow("drop, text") << Way::kDrop << Data::kText << "50\n1" << QStringList{"50", "1"};
    QTest::newRow("drop, a file with its path as text")
        << Way::kDrop << Data::kTextAndUrls << "/tmp/5.txt0\n1" << QStringList{"/tmp/5.txt0", "1"};
  }
  void PasteAndDrop() {
    QFETCH(Way, way);
    QFETCH(Data, data);
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    const bool takesData = text != kStart;
    TMemo memo(kStart);
    QWidget window;
    // Wide enough that no line of the fixtures wraps.
    auto* view = new MemoView(memo, &window);
    view->setGeometry(0, 0, 200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());

    std::unique_ptr<QMimeData> mime = MakeData(data);
    if (way == Way::kDrop) {
      // A drag from another program: it enters, moves over the first line's start and drops.
      const QPoint at(2, 2);
      QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view->viewport(), &enter);
      QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view->viewport(), &move);
      QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(view->viewport(), &drop);
      // A list that takes nothing from the data refuses the drag.
      QCOMPARE(enter.isAccepted(), takesData);
      QCOMPARE(drop.isAccepted(), takesData);
    } else {
      QApplication::clipboard()->setMimeData(mime.release());
      switch (way) {
        case Way::kCtrlV:
          QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
          break;
        case Way::kShiftInsert:
          QTest::keyClick(view, Qt::Key_Insert, Qt::ShiftModifier);
          break;
        case Way::kMenuPaste: {
          // Paste is offered only when the clipboard holds text.
          const std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
          QAction* paste = nullptr;
          for (QAction* action : menu->actions()) {
            if (action->objectName() == "edit-paste") paste = action;
          }
          QVERIFY(paste);
          QCOMPARE(paste->isEnabled(), takesData);
          paste->trigger();
          break;
        }
        case Way::kDrop:
          break;
      }
    }
    QCOMPARE(view->toPlainText(), text);
    QCOMPARE(QString::fromStdString(memo.Text()), text);
    QCOMPARE(Entries(memo), entries);
  }
};

QTEST_MAIN(MemoPasteTest)
#include "memo_paste_test.moc"
