#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>
#include <QtTest>
#include <stdexcept>
#include <vector>

#include "error_box_catcher.h"
#include "views/button_view.h"
#include "views/gauge_view.h"
#include "views/image_view.h"
#include "views/label_view.h"
#include "views/memo_view.h"
#include "views/progress_bar_view.h"

namespace {

QColor PixelAt(QWidget& widget, int x, int y) {
  return widget.grab().toImage().pixelColor(x, y);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// The entries as the control displays them, each paragraph laid out afresh as the document's
// layout does (its text, options and font, the viewport's width less the margins), without
// touching the document's own layout: its lines less a trailing line separator, and an empty
// last line dropped.
QStringList DisplayedEntries(const QPlainTextEdit& edit) {
  const QTextDocument& doc = *edit.document();
  QStringList lines;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextLayout layout(block.text(), doc.defaultFont());
    layout.setTextOption(doc.defaultTextOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(edit.viewport()->width() - 2 * doc.documentMargin());
      QString text = block.text().mid(line.textStart(), line.textLength());
      if (text.endsWith(QChar::LineSeparator)) text.chop(1);
      lines << text;
    }
    layout.endLayout();
  }
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QStringList Entries(const TMemo& memo) {
  QStringList entries;
  for (int i = 0; i < memo.Count(); ++i) entries << QString::fromStdString(memo.Strings(i));
  return entries;
}

// Lines the control itself has laid out for display, once it is shown at its size.
int DisplayedLineCount(const QPlainTextEdit& edit) {
  int lines = 0;
  for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
    lines += block.layout()->lineCount();
  }
  return lines;
}

}  // namespace

class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // A 100 x 17 gauge: frame at x 0 and 99, inner area x 1 ... 98 (98 pixels wide).
  void GaugePixels_data() {
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("filled");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("95, rounded down from 93.1") << 95 << 93;
    QTest::newRow("100") << 100 << 98;
  }
  void GaugePixels() {
    QFETCH(int, progress);
    QFETCH(int, filled);
    TCGauge gauge(0, 100, clGreen, clGray);
    gauge.SetProgress(progress);
    GaugeView view(gauge, nullptr);
    view.resize(100, 17);
    const QImage image = view.grab().toImage();

    for (const QPoint frame : {QPoint(0, 8), QPoint(99, 8), QPoint(50, 0), QPoint(50, 16)}) {
      QCOMPARE(image.pixelColor(frame), QColor(Qt::black));
    }
    for (int x = 1; x <= 98; ++x) {
      const QColor expected = x <= filled ? QColor(0, 128, 0) : QColor(128, 128, 128);
      QCOMPARE(image.pixelColor(x, 1), expected);
      QCOMPARE(image.pixelColor(x, 15), expected);
    }
  }

  void GaugeRepaintsOnlyWhenItsPercentageOrAColourChanges() {
    TCGauge gauge(0, 100, clGreen, clGray);
    GaugeView view(gauge, nullptr);
    view.resize(100, 17);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintCounter paints(view);

    gauge.SetProgress(5);
    QTRY_COMPARE(paints.count, 1);
    gauge.SetProgress(5);
    gauge.SetForeColor(clGreen);
    QTest::qWait(20);
    QCOMPARE(paints.count, 1);
    gauge.SetForeColor(clRed);
    QTRY_COMPARE(paints.count, 2);
    QCOMPARE(PixelAt(view, 1, 8), QColor(255, 0, 0));
  }

  // The logic reads the lines as displayed: a line too wide for the control is several
  // entries, in order, and each can be removed on its own.
  void AWrappedLineIsSeveralEntries() {
    TMemo memo("7\n123456789012345\n8");
    QWidget window;
    auto* view = new MemoView(memo, &window);
    view->setGeometry(0, 0, 33, 33);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(memo.Count(), DisplayedLineCount(*view));
    QVERIFY(memo.Count() >= 4);
    QCOMPARE(memo.Strings(0), "7");
    std::string joined;
    for (int i = 1; i < memo.Count() - 1; ++i) {
      QVERIFY(!memo.Strings(i).empty());
      joined += memo.Strings(i);
    }
    QCOMPARE(joined, "123456789012345");
    QCOMPARE(memo.Strings(memo.Count() - 1), "8");

    // Removing the first part of the wrapped line leaves the rest of it as it was.
    const std::string first = memo.Strings(1);
    memo.Delete(1);
    QCOMPARE(memo.Text(), "7\n" + joined.substr(first.size()) + "\n8");
  }

  // The lines the logic reads stay those the control displays through edits that split,
  // join, shorten and lengthen wrapped paragraphs, a new width and a new font.
  void DisplayedLinesFollowEditsWidthAndFont() {
    TMemo memo("7\n123456789012345 67 8\n8\n" + std::string(40, '9') + "\n5 6");
    QWidget window;
    auto* view = new MemoView(memo, &window);
    view->setGeometry(0, 0, 33, 33);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto edit = [&](int position, int removed, const QString& inserted) {
      QTextCursor cursor(view->document());
      cursor.setPosition(position);
      cursor.setPosition(position + removed, QTextCursor::KeepAnchor);
      cursor.insertText(inserted);
    };
    const QStringList start = Entries(memo);
    QVERIFY(start.size() > 8);
    QCOMPARE(start, DisplayedEntries(*view));

    // Lengthens "8", which the control has not laid out: neither shown nor near the end.
    edit(view->document()->findBlockByNumber(2).position() + 1, 0, QString(20, '3'));
    QCOMPARE(Entries(memo), DisplayedEntries(*view));
    edit(8, 0, "\n");  // splits the wrapped paragraph
    QCOMPARE(Entries(memo), DisplayedEntries(*view));
    edit(2, 8, "");  // joins the first two paragraphs
    QCOMPARE(Entries(memo), DisplayedEntries(*view));
    memo.Delete(memo.Count() - 3);  // one wrapped line of the nines
    QCOMPARE(Entries(memo), DisplayedEntries(*view));
    edit(view->document()->characterCount() - 1, 0, QString(30, '4'));
    QCOMPARE(Entries(memo), DisplayedEntries(*view));

    const int narrow = memo.Count();
    view->setGeometry(0, 0, 66, 33);
    QCOMPARE(Entries(memo), DisplayedEntries(*view));
    QVERIFY(memo.Count() < narrow);
    QFont font = view->font();
    font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() * 3 : 36);
    view->setFont(font);
    QCOMPARE(Entries(memo), DisplayedEntries(*view));
    QVERIFY(memo.Count() > narrow);
  }

  // Without wrapping, the entries are the text's lines (an empty last line is no entry).
  void EntriesAreLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("two lines") << "12\n3" << QStringList{"12", "3"};
    QTest::newRow("trailing break") << "12\n3\n" << QStringList{"12", "3"};
    QTest::newRow("empty line inside") << "1\n\n2" << QStringList{"1", "", "2"};
  }
  void EntriesAreLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    TMemo memo;
    MemoView view(memo, nullptr);
    view.resize(33, 33);
    memo.SetText(text.toStdString());
    QStringList seen;
    for (int i = 0; i < memo.Count(); ++i) seen << QString::fromStdString(memo.Strings(i));
    QCOMPARE(seen, entries);
  }

  // New text replaces the old as a whole: the caret goes to its start, the list shows its top,
  // and what was typed before cannot be undone into it.
  void SettingTextStartsAfresh() {
    TMemo memo;
    QWidget window;
    auto* view = new MemoView(memo, &window);
    view->setGeometry(0, 0, 33, 33);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(view, Qt::Key_7);
      QTest::keyClick(view, Qt::Key_Return);
    }
    QVERIFY(view->document()->isUndoAvailable());
    QVERIFY(view->verticalScrollBar()->value() > 0);

    const std::string text = "1\n2\n3\n4\n5\n6\n7\n8\n9";
    memo.SetText(text);
    QCOMPARE(view->textCursor().position(), 0);
    QVERIFY(!view->textCursor().hasSelection());
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QVERIFY(!view->document()->isUndoAvailable());
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo.Text(), text);

    // From an empty list too.
    memo.SetText("");
    memo.SetText(text);
    QCOMPARE(memo.Text(), text);
    QCOMPARE(view->textCursor().position(), 0);
    QVERIFY(!view->textCursor().hasSelection());
    QVERIFY(!view->document()->isUndoAvailable());
  }

  // Return and Shift+Return break the line at the caret; Tab moves the focus on and inserts
  // nothing.
  void MemoKeys() {
    TMemo memo("12");
    QWidget window;
    auto* view = new MemoView(memo, &window);
    view->setGeometry(0, 0, 33, 33);
    auto* next = new QPlainTextEdit(&window);
    next->setGeometry(40, 0, 33, 33);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());

    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(memo.Text(), "1\n2");
    QCOMPARE(memo.Count(), 2);
    // Shift+Return breaks the line without a new paragraph; the logic sees a break all the same.
    QTest::keyClick(view, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(memo.Text(), "1\n\n2");
    QCOMPARE(memo.Count(), 3);
    QCOMPARE(memo.Strings(1), "");
    QCOMPARE(memo.Strings(2), "2");

    QTest::keyClick(view, Qt::Key_Tab);
    QCOMPARE(memo.Text(), "1\n\n2");
    QVERIFY(next->hasFocus());
  }

  // The memo gets its text back, as it then stands, when its view goes.
  void MemoKeepsItsTextAfterTheView() {
    TMemo memo("1\n2");
    {
      MemoView view(memo, nullptr);
      view.appendPlainText("3");
    }
    QCOMPARE(memo.Text(), "1\n2\n3");
    QCOMPARE(memo.Count(), 3);
  }

  // A click is a left press and release on the control, released inside it.
  void PictureClicks_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left, released inside") << Qt::LeftButton << QPoint(30, 2) << 1;
    QTest::newRow("left, released outside") << Qt::LeftButton << QPoint(40, 10) << 0;
    QTest::newRow("right") << Qt::RightButton << QPoint(10, 10) << 0;
  }
  void PictureClicks() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    QWidget window;
    window.resize(80, 40);
    auto* image = new ImageView(nullptr, &window);
    image->setGeometry(0, 0, 33, 33);
    int seen = 0;
    image->OnClick = [&] { ++seen; };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Through the window, as the system delivers them: the press grabs the mouse for the
    // control it lands on, which then receives the release wherever it happens.
    QTest::mousePress(window.windowHandle(), button, {}, QPoint(10, 10));
    QTest::mouseRelease(window.windowHandle(), button, {}, releaseAt);
    QCOMPARE(seen, clicks);
  }

  // A real double click (press, release, press, release in quick succession, which Qt turns
  // into a double-click event) is one click.
  void ADoubleClickIsOneClick() {
    QWidget window;
    window.resize(80, 40);
    auto* image = new ImageView(nullptr, &window);
    image->setGeometry(0, 0, 33, 33);
    int seen = 0;
    image->OnClick = [&] { ++seen; };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(seen, 1);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(seen, 2);
  }

  void PictureIsDrawnAtItsOwnSizeFromTheTopLeft() {
    QImage picture(4, 3, QImage::Format_RGB888);
    picture.fill(QColor(0, 255, 0));
    QWidget window;
    window.setPalette(QPalette(Qt::black));
    auto* image = new ImageView([&](qreal) -> const QImage& { return picture; }, &window);
    image->setGeometry(0, 0, 8, 8);
    const QImage shot = window.grab(QRect(0, 0, 8, 8)).toImage();
    QCOMPARE(shot.pixelColor(3, 2), QColor(0, 255, 0));
    QCOMPARE(shot.pixelColor(4, 2), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(3, 3), QColor(Qt::black));
  }

  // The control asks for the picture that suits its screen's device pixel ratio and draws it
  // over the same part of the window: a 4 × 3 picture at 1x, an 8 × 6 one of ratio 2 above 1x.
  // That one is copied pixel for pixel at 2x and resampled smoothly at 1.5x. The test runs at
  // the ratio its environment sets (QT_SCALE_FACTOR; see CMakeLists.txt): 1, 1.5 or 2.
  void PictureSuitsTheScreensRatio() {
    QImage plain(4, 3, QImage::Format_RGB888);
    plain.fill(QColor(0, 255, 0));
    // Red and blue pixels alternating, which only a copy keeps apart.
    QImage fine(8, 6, QImage::Format_RGB888);
    for (int y = 0; y < fine.height(); ++y) {
      for (int x = 0; x < fine.width(); ++x) {
        fine.setPixelColor(x, y, (x + y) % 2 ? QColor(0, 0, 255) : QColor(255, 0, 0));
      }
    }
    fine.setDevicePixelRatio(2);
    QWidget window;
    window.setPalette(QPalette(Qt::black));
    std::vector<qreal> asked;
    auto* image = new ImageView(
        [&](qreal ratio) -> const QImage& {
          asked.push_back(ratio);
          return ratio > 1 ? fine : plain;
        },
        &window);
    image->setGeometry(0, 0, 8, 8);
    const QImage shot = window.grab(QRect(0, 0, 8, 8)).toImage();
    const qreal ratio = shot.devicePixelRatio();
    QVERIFY(!asked.empty());
    QCOMPARE(asked.back(), ratio);

    // The picture covers 4 × 3 of the window's pixels, that is 4r × 3r of the screen's.
    const int right = qCeil(4 * ratio);
    const int bottom = qCeil(3 * ratio);
    QCOMPARE(shot.pixelColor(right, 0), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(0, bottom), QColor(Qt::black));
    if (ratio == 1) {
      QCOMPARE(shot.pixelColor(3, 2), QColor(0, 255, 0));
    } else if (ratio == 2) {
      for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) QCOMPARE(shot.pixelColor(x, y), fine.pixelColor(x, y));
      }
    } else {
      // Resampled smoothly, neighbouring red and blue pixels blend; nothing green shows.
      const QColor inside = shot.pixelColor(right / 2, bottom / 2);
      QVERIFY2(inside.red() > 40 && inside.blue() > 40 && inside.green() == 0,
               qPrintable(inside.name()));
    }
  }

  // A picture that cannot be decoded is reported once, after the paint, and then left blank.
  void APictureThatFailsIsReportedOnce() {
    QCoreApplication::setApplicationName("Zentavo");
    ErrorBoxCatcher catcher;
    int decodes = 0;
    ImageView image(
        [&](qreal) -> const QImage& {
          ++decodes;
          throw std::runtime_error("Not a JPEG file");
        },
        nullptr);
    image.resize(33, 33);
    image.grab();
    image.grab();
    QTRY_COMPARE(catcher.Boxes().size(), 1);
    QCOMPARE(catcher.Boxes().front().text, "Not a JPEG file.");
    QCOMPARE(decodes, 1);
  }

  // The label fits its caption as it changes and paints its own background.
  void LabelSizesToItsCaption() {
    TLabel label("0");
    LabelView view(label, clMaroon, nullptr);
    const QFontMetrics metrics(view.font());
    QCOMPARE(view.size(), QSize(metrics.horizontalAdvance("0"), metrics.height()));
    label.SetCaption("1000");
    QCOMPARE(view.Caption(), "1000");
    QCOMPARE(view.size(), QSize(metrics.horizontalAdvance("1000"), metrics.height()));
    QCOMPARE(PixelAt(view, view.width() - 1, view.height() - 1), QColor(128, 0, 0));
  }

  // Mouse, Space, Return and Enter perform the command of a focused button.
  void ButtonPerformsItsCommand() {
    TButton button("Prediction");
    QWidget window;
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    auto* view = new ButtonView(button, &window);
    view->setGeometry(0, 0, 75, 25);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(view->text(), "Prediction");

    QTest::mouseClick(view, Qt::LeftButton);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Enter);
    QCOMPARE(clicks, 4);
  }

  // The bar shows the position in separate blocks over the filled part of a 417 x 17 bar, and
  // nothing beyond it.
  void ProgressBarDrawsBlocks_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("shownPosition");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("half") << 9 << 9;
    QTest::newRow("full") << 18 << 18;
    QTest::newRow("held at the maximum") << 40 << 18;
  }
  void ProgressBarDrawsBlocks() {
    QFETCH(int, position);
    QFETCH(int, shownPosition);
    TProgressBar bar(0, 18);
    ProgressBarView view(bar, nullptr);
    view.resize(417, 17);
    bar.SetPosition(position);
    QCOMPARE(view.value(), shownPosition);

    const QImage image = view.grab().toImage();
    const QColor block = view.palette().color(QPalette::Highlight);
    int blocks = 0;
    int lastBlockPixel = -1;
    bool inBlock = false;
    for (int x = 0; x < image.width(); ++x) {
      const bool here = image.pixelColor(x, 8) == block;
      if (here && !inBlock) ++blocks;
      if (here) lastBlockPixel = x;
      inBlock = here;
    }
    // A block is a few pixels wide, so a filled half holds many, separated by gaps.
    const int expectedEnd = shownPosition * 417 / 18;
    if (shownPosition == 0) {
      QCOMPARE(blocks, 0);
    } else {
      QVERIFY2(blocks >= expectedEnd / 12, qPrintable(QString::number(blocks)));
      QVERIFY(lastBlockPixel > expectedEnd - 16 && lastBlockPixel < expectedEnd + 16);
    }
  }

  // An inactive window's bar shows its blocks in the active highlight, also where the palette
  // paints an inactive highlight in the window's colour, as Qt's Windows palette does.
  void ProgressBarShowsItsPositionWhileInactive() {
    const QPalette original = QApplication::palette();
    QPalette windowsLike = original;
    windowsLike.setColor(QPalette::Inactive, QPalette::Highlight,
                         windowsLike.color(QPalette::Inactive, QPalette::Window));
    QApplication::setPalette(windowsLike);
    TProgressBar bar(0, 18);
    ProgressBarView view(bar, nullptr);
    view.resize(417, 17);
    bar.SetPosition(18);
    view.show();
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!view.isActiveWindow());
    const QImage image = view.grab().toImage();
    QApplication::setPalette(original);
    // The blocks fill the bar but for the gaps between them.
    int highlighted = 0;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, 8) == windowsLike.color(QPalette::Active, QPalette::Highlight)) {
        ++highlighted;
      }
    }
    QVERIFY2(highlighted > image.width() / 2, qPrintable(QString::number(highlighted)));
  }
};

QTEST_MAIN(ControlsTest)
#include "controls_test.moc"
