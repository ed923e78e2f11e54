#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>
#include <vector>

#include "views/line_wrap.h"
#include "views/memo_view.h"

namespace {

// The lines of paragraph as one QTextLayout of the whole of it makes them: what the list's
// document would display.
std::vector<WrappedLine> WholeLayout(const QString& paragraph, const QFont& font,
                                     const QTextOption& option, qreal width) {
  QTextLayout layout(paragraph, font);
  layout.setTextOption(option);
  layout.beginLayout();
  std::vector<WrappedLine> lines;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    int end = line.textStart() + line.textLength();
    if (end > line.textStart() && paragraph.at(end - 1) == QChar::LineSeparator) --end;
    lines.push_back({line.textStart(), end});
  }
  layout.endLayout();
  return lines;
}

QTextOption ListOption() {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// Pieces of text the random paragraphs are made of: words short and long, runs of spaces, line
// separators, punctuation whose break rules look back across spaces (after an opening bracket
// or a quote), scripts written right to left and joined (Hebrew, Arabic), wide characters,
// combining marks, a ligature, no-break spaces and a character outside the basic plane.
const QStringList kPieces{
    "7",
    "77777777 ",
    " ",
    "   ",
    QString(40, 'x'),
    QString(300, 'x'),
    QString(QChar::LineSeparator),
    "(",
    ") ",
    "( x",
    "\" ",
    "\u00ab ",
    " \u00bb",
    "-",
    "/",
    "\u2014",
    "\u05e9\u05dc\u05d5\u05dd ",
    "\u0645\u0631\u062d\u0628\u0627",
    "\u65e5\u672c\u8a9e\u306e\u6587",
    "e\u0301",
    "office ",
    "\u00a0",
    "\U0001F600",
};

QString RandomText(QRandomGenerator& random, int pieces) {
  QString text;
  for (int i = 0; i < pieces; ++i) text += kPieces[random.bounded(kPieces.size())];
  return text;
}

QString Show(const std::vector<WrappedLine>& lines) {
  QStringList shown;
  for (const WrappedLine& line : lines) {
    shown << QString("[%1,%2)").arg(line.begin).arg(line.end);
  }
  return shown.join(' ');
}

// Where a document's layout puts each displayed line, and its paragraphs' sizes.
QStringList Painted(const QTextDocument& doc) {
  QStringList painted;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    painted << QString("paragraph %1: %2 x %3")
                   .arg(block.blockNumber())
                   .arg(rect.width())
                   .arg(rect.height());
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QTextLine line = block.layout()->lineAt(i);
      painted << QString("  [%1,+%2) at %3,%4, %5 x %6")
                     .arg(line.textStart())
                     .arg(line.textLength())
                     .arg(line.x())
                     .arg(line.y())
                     .arg(line.naturalTextWidth())
                     .arg(line.height());
    }
  }
  return painted;
}

// A list 33 pixels square, holding memo's text, on a window that is shown.
struct ShownList {
  explicit ShownList(TMemo& memo) : view(new MemoView(memo, &window)) {
    view->setGeometry(0, 0, 33, 33);
    window.show();
  }
  QWidget window;
  MemoView* view;
};

// The displayed lines of a list's document as one QTextLayout of each paragraph makes them, as
// positions in the document.
std::vector<WrappedLine> WholeLayoutLines(const MemoView& view) {
  const QTextDocument& doc = *view.document();
  std::vector<WrappedLine> lines;
  const qreal width = view.viewport()->width() - 2 * doc.documentMargin();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    for (const WrappedLine& line :
         WholeLayout(block.text(), doc.defaultFont(), doc.defaultTextOption(), width)) {
      lines.push_back({block.position() + line.begin, block.position() + line.end});
    }
  }
  return lines;
}

// The displayed lines the list reads.
std::vector<WrappedLine> ReadLines(MemoView& view) {
  std::vector<WrappedLine> lines;
  for (int i = 0; i < view.DisplayedLineCount(); ++i) {
    const MemoView::LineSpan span = view.DisplayedLine(i);
    lines.push_back({span.begin, span.end});
  }
  return lines;
}

// Lays every paragraph of the list's document out as the document shows it, and gives the
// numbers of those whose lines there are not the lines the list reads.
QList<int> ShownOtherwise(MemoView& view) {
  const QTextDocument& doc = *view.document();
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    doc.documentLayout()->blockBoundingRect(block);
  }
  const std::vector<WrappedLine> read = ReadLines(view);
  auto line = read.begin();
  QList<int> otherwise;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    std::vector<WrappedLine> readHere;
    for (; line != read.end() && line->begin < block.position() + block.length(); ++line) {
      readHere.push_back(*line);
    }
    std::vector<WrappedLine> shown;
    for (int i = 0; i < block.layout()->lineCount(); ++i) {
      const QTextLine shownLine = block.layout()->lineAt(i);
      int end = shownLine.textStart() + shownLine.textLength();
      if (end > shownLine.textStart() && block.text().at(end - 1) == QChar::LineSeparator) --end;
      shown.push_back({block.position() + shownLine.textStart(), block.position() + end});
    }
    if (shown != readHere) otherwise << block.blockNumber();
  }
  return otherwise;
}

// Forty lines of one character, then a paragraph of thousands of characters: its last.
std::string LongLastParagraph() {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "7\n";
  return text + std::string(3000, 'x') + " " + std::string(2000, 'y');
}

// Qt's own list beside a list, with its text, size, margin and wrapping: what Qt would display.
struct QtList {
  explicit QtList(const MemoView& view) : edit(new QPlainTextEdit(view.parentWidget())) {
    edit->setFont(view.font());
    edit->setWordWrapMode(view.wordWrapMode());
    edit->document()->setDocumentMargin(view.document()->documentMargin());
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setGeometry(view.geometry());
    edit->setPlainText(view.document()->toRawText());
    edit->show();
  }
  ~QtList() { delete edit; }
  QtList(const QtList&) = delete;
  QtList& operator=(const QtList&) = delete;
  QPlainTextEdit* edit;
};

}  // namespace

class MemoWrapTest : public QObject {
  Q_OBJECT

 private slots:
  // A paragraph laid out piece by piece has the lines of one layout of the whole of it, at
  // widths under a character, of a few characters and of many.
  void PiecesGiveTheWholeParagraphsLines_data() {
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<qreal>("width");
    QRandomGenerator random(18);
    const QList<qreal> widths{4, 31, 64, 200};
    for (qreal width : widths) {
      QTest::addRow("empty, %g px", width) << QString() << width;
      QTest::addRow("one long word, %g px", width) << QString(5000, 'x') << width;
      QTest::addRow("eight-digit words, %g px", width)
          << QString("77777777 ").repeated(400) << width;
      QTest::addRow("line separators, %g px", width)
          << (QString(30, '7') + QChar::LineSeparator).repeated(40) << width;
      QTest::addRow("right to left first, %g px", width)
          << "\u05e9\u05dc\u05d5\u05dd " + QString("12 ab ").repeated(300) << width;
      for (int i = 0; i < 8; ++i) {
        QTest::addRow("mixed %d, %g px", i, width) << RandomText(random, 60) << width;
      }
    }
  }
  void PiecesGiveTheWholeParagraphsLines() {
    QFETCH(QString, paragraph);
    QFETCH(qreal, width);
    const QFont font;
    const LineWrap wrap(font, ListOption(), width);
    QCOMPARE(Show(wrap.Lines(paragraph)), Show(WholeLayout(paragraph, font, ListOption(), width)));
  }

  // After every edit of a seeded series (typing, pasting, deleting a displayed line as a draw
  // does, deleting any range), the lines laid out again around the edit are those of a layout
  // of the whole edited paragraph.
  void EditsLayOutTheSameLines_data() {
    QTest::addColumn<qreal>("width");
    QTest::addColumn<quint32>("seed");
    for (qreal width : {4.0, 31.0, 64.0, 200.0}) {
      for (quint32 seed = 1; seed <= 4; ++seed) {
        QTest::addRow("%g px, seed %u", width, seed) << width << seed;
      }
    }
  }
  void EditsLayOutTheSameLines() {
    QFETCH(qreal, width);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QFont font;
    const LineWrap wrap(font, ListOption(), width);
    QString paragraph = RandomText(random, 40);
    std::vector<WrappedLine> lines = wrap.Lines(paragraph);
    for (int step = 0; step < 200; ++step) {
      int position = 0;
      int removed = 0;
      QString added;
      switch (random.bounded(4)) {
        case 0:  // typing
          position = random.bounded(paragraph.size() + 1);
          added = kPieces[random.bounded(kPieces.size())];
          break;
        case 1:  // a paste
          position = random.bounded(paragraph.size() + 1);
          added = RandomText(random, 1 + random.bounded(12));
          break;
        case 2: {  // a draw deletes a displayed line
          const WrappedLine& line = lines[random.bounded(static_cast<int>(lines.size()))];
          const auto next =
              std::upper_bound(lines.begin(), lines.end(), line.begin,
                               [](int at, const WrappedLine& l) { return at < l.begin; });
          position = line.begin;
          removed = (next != lines.end() ? next->begin : line.end) - line.begin;
          break;
        }
        default:  // any range
          position = random.bounded(paragraph.size() + 1);
          removed = random.bounded(std::min<qsizetype>(paragraph.size() - position, 200) + 1);
          break;
      }
      if (paragraph.size() - removed + added.size() > 6000) continue;
      paragraph.replace(position, removed, added);
      wrap.Update(lines, paragraph, position, removed, static_cast<int>(added.size()));
      const std::vector<WrappedLine> whole = WholeLayout(paragraph, font, ListOption(), width);
      if (lines != whole) {
        QFAIL(qPrintable(QString("step %1: replaced %2 at %3 by \"%4\" in \"%5\"\n"
                                 "   pieces %6\n   whole  %7")
                             .arg(step)
                             .arg(removed)
                             .arg(position)
                             .arg(added, paragraph, Show(lines), Show(whole))));
      }
    }
  }

  // The list reads the lines its document displays through a seeded series of edits of its
  // paragraphs (typing and pasting, with line breaks too; draws deleting displayed lines;
  // deleting ranges across paragraphs) and changes of its width.
  void ListFollowsEditsAndWidths() {
    QRandomGenerator random(18);
    TMemo memo;
    ShownList list(memo);
    QVERIFY(QTest::qWaitForWindowExposed(&list.window));
    MemoView* view = list.view;
    QTextDocument& doc = *view->document();
    QStringList paragraphs;
    for (int i = 0; i < 6; ++i) paragraphs << RandomText(random, 20);
    memo.SetText(paragraphs.join('\n').toStdString());
    for (int step = 0; step < 200; ++step) {
      const int size = doc.characterCount() - 1;
      QTextCursor cursor(&doc);
      switch (random.bounded(5)) {
        case 0:
          cursor.setPosition(random.bounded(size + 1));
          cursor.insertText(RandomText(random, 1 + random.bounded(8)) +
                            (random.bounded(3) == 0 ? "\n" : ""));
          break;
        case 1:
        case 2:
          memo.Delete(random.bounded(memo.Count() + 1));
          break;
        case 3: {
          const int position = random.bounded(size + 1);
          cursor.setPosition(position);
          cursor.setPosition(std::min(size, position + random.bounded(60)),
                             QTextCursor::KeepAnchor);
          cursor.removeSelectedText();
          break;
        }
        default:
          view->setGeometry(0, 0, 20 + random.bounded(80), 33);
          break;
      }
      if (doc.characterCount() > 4000) memo.SetText(RandomText(random, 20).toStdString());

      const std::vector<WrappedLine> expected = WholeLayoutLines(*view);
      const std::vector<WrappedLine> read = ReadLines(*view);
      // What the document paints is what Qt's own layout of the same text paints, and the list's
      // lines never had Qt's breaker lay a paragraph out on its own.
      QtList reference(*view);
      QCOMPARE(reference.edit->viewport()->width(), view->viewport()->width());
      const QStringList painted = Painted(doc);
      const QStringList qtPainted = Painted(*reference.edit->document());
      for (qsizetype i = 0; i < std::max(painted.size(), qtPainted.size()); ++i) {
        if (painted.value(i) != qtPainted.value(i)) {
          QFAIL(qPrintable(QString("step %1, text \"%2\"\n   painted    %3\n   Qt paints  %4")
                               .arg(step)
                               .arg(view->toPlainText(), painted.value(i), qtPainted.value(i))));
        }
      }
      QCOMPARE(ShownOtherwise(*view), QList<int>{});
      if (read != expected) {
        QFAIL(qPrintable(QString("step %1, text \"%2\"\n   read     %3\n   expected %4")
                             .arg(step)
                             .arg(view->toPlainText(), Show(read), Show(expected))));
      }
    }
  }

  // A paste of hundreds of lines (short, long, empty, with line separators) into the middle of an
  // entry reads as Qt's own layout displays it, and so does a draw after it.
  void APasteOfManyLinesReadsAsQtDisplaysIt() {
    QRandomGenerator random(7);
    TMemo memo;
    ShownList list(memo);
    QVERIFY(QTest::qWaitForWindowExposed(&list.window));
    memo.SetText("first entry\nsecond entry\nthird");
    QStringList lines;
    for (int i = 0; i < 600; ++i) {
      lines << (i % 7 == 0 ? QString() : RandomText(random, 1 + random.bounded(4)));
    }
    const QString paste = lines.join('\n');
    QVERIFY(paste.size() > 8000);
    QTextCursor cursor(list.view->document());
    cursor.setPosition(18);
    cursor.insertText(paste);
    QCOMPARE(Show(ReadLines(*list.view)), Show(WholeLayoutLines(*list.view)));
    memo.Delete(300);
    QCOMPARE(Show(ReadLines(*list.view)), Show(WholeLayoutLines(*list.view)));
  }

  // Draws from a long last paragraph far below what the list shows leave it unlaid out, although
  // the view measures the last paragraphs after every change; once input comes, the list scrolls
  // as far as Qt's own list of the same text would.
  void DrawsFromALongLastParagraphFarBelowLeaveItUnlaidOut() {
    TMemo memo(LongLastParagraph());
    ShownList list(memo);
    QVERIFY(QTest::qWaitForWindowActive(&list.window));
    MemoView* view = list.view;
    const QTextBlock last = view->document()->lastBlock();
    for (int draw = 0; draw < 6; ++draw) {
      memo.Delete(memo.Count() - 10 * draw - 5);
      QCOMPARE(last.layout()->lineCount(), 0);
    }

    QtList reference(*view);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->verticalScrollBar()->maximum(), reference.edit->verticalScrollBar()->maximum());
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
  }

  // A list scrolled to its end stays there through draws from its long last paragraph, without
  // any input between them, with the scroll range of Qt's own list of the same text.
  void AListAtItsEndStaysThereThroughDraws() {
    TMemo memo(LongLastParagraph());
    ShownList list(memo);
    QVERIFY(QTest::qWaitForWindowActive(&list.window));
    MemoView* view = list.view;
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    for (int draw = 0; draw < 4; ++draw) {
      memo.Delete(memo.Count() - 10 * draw - 2);
      QApplication::processEvents();
      QtList reference(*view);
      QCOMPARE(view->verticalScrollBar()->maximum(),
               reference.edit->verticalScrollBar()->maximum());
      QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    }
  }

  // In a new font, in which its paragraphs take two lines each, the list scrolls to its last line
  // (it shows two or three).
  void ANewFontGivesTheScrollRangeOfItsLines() {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "777\n";
    TMemo memo(text);
    ShownList list(memo);
    QVERIFY(QTest::qWaitForWindowActive(&list.window));
    MemoView* view = list.view;
    const int lines = memo.Count();
    QFont font = view->font();
    font.setPointSize(font.pointSize() * 2);
    view->setFont(font);
    QVERIFY(memo.Count() > lines + 30);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QScrollBar& bar = *view->verticalScrollBar();
    QVERIFY2(bar.maximum() >= memo.Count() - 3,
             qPrintable(QString("%1 lines, scrolls to %2").arg(memo.Count()).arg(bar.maximum())));
    QCOMPARE(bar.value(), bar.maximum());
  }

  // A paragraph whose lines are not the list's (here text in another format, which the list does
  // not measure with) is laid out by Qt alone, and the caret still goes to its end and shows.
  void AParagraphOfOtherLinesIsLaidOutByQt() {
    TMemo memo(LongLastParagraph());
    ShownList list(memo);
    QVERIFY(QTest::qWaitForWindowActive(&list.window));
    MemoView* view = list.view;
    QTextCursor run(view->document()->lastBlock());
    run.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 200);
    QTextCharFormat large;
    large.setFontPointSize(30);
    run.mergeCharFormat(large);
    memo.Delete(memo.Count() - 5);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->textCursor().position(), view->document()->characterCount() - 1);
    QCOMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    QVERIFY(view->viewport()->rect().intersects(view->cursorRect()));
    QCOMPARE(ShownOtherwise(*view), QList<int>{40});
  }

  // A list copied into another (as a click copies a list into its pool) passes the lines of its
  // long paragraphs on only where both wrap alike: the copy reads and lays out the lines it
  // displays at another width or in another font, and where its plain text has a paragraph that
  // differs from the list's (a line separator becomes a line break, a no-break space a space).
  // The list copied from goes on reading its own lines.
  void ACopyReadsTheLinesItDisplays_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<QString>("between");
    QTest::newRow("same") << 33 << 0 << " ";
    QTest::newRow("wider") << 60 << 0 << " ";
    QTest::newRow("larger font") << 33 << 16 << " ";
    QTest::newRow("line separator") << 33 << 0 << QString(QChar::LineSeparator);
    QTest::newRow("no-break space") << 33 << 0 << QString(QChar::Nbsp);
  }
  void ACopyReadsTheLinesItDisplays() {
    QFETCH(int, width);
    QFETCH(int, pointSize);
    QFETCH(QString, between);
    TMemo list("7\n" + std::string(3000, 'x') + between.toStdString() + std::string(2000, 'y') +
               "\n8");
    ShownList shownList(list);
    TMemo pool;
    ShownList shownPool(pool);
    if (pointSize > 0) {
      QFont font = shownPool.view->font();
      font.setPointSize(pointSize);
      shownPool.view->setFont(font);
    }
    shownPool.view->setGeometry(0, 0, width, 33);
    QVERIFY(QTest::qWaitForWindowExposed(&shownPool.window));
    QVERIFY(list.Count() > 64);

    pool.CopyFrom(list);
    QCOMPARE(QString::fromStdString(pool.Text()), QString::fromStdString(list.Text()));
    QCOMPARE(Show(ReadLines(*shownPool.view)), Show(WholeLayoutLines(*shownPool.view)));
    QCOMPARE(Show(ReadLines(*shownList.view)), Show(WholeLayoutLines(*shownList.view)));
    // Lines passed on wrongly would not be where the copy's layout ends its lines.
    QCOMPARE(ShownOtherwise(*shownPool.view), QList<int>{});
  }

  // A draw that deletes a line of a long paragraph out of sight leaves it to be laid out by
  // the document when it is shown; the list reads the right lines all the same, and the
  // document paints them once the paragraph is shown.
  void ADrawLeavesAParagraphOutOfSightUnlaidOut() {
    const std::string shortLines = "7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n";
    TMemo memo(shortLines + std::string(2000, 'x') + " " + std::string(3000, 'y') + "\n" +
               shortLines);
    ShownList list(memo);
    QVERIFY(QTest::qWaitForWindowExposed(&list.window));
    MemoView* view = list.view;
    QTextDocument& doc = *view->document();
    const QTextBlock paragraph = doc.findBlockByNumber(10);
    const qreal width = view->viewport()->width() - 2 * doc.documentMargin();
    const auto lines = [&] {
      return WholeLayout(paragraph.text(), doc.defaultFont(), doc.defaultTextOption(), width);
    };
    const int count = memo.Count();
    const int first = paragraph.firstLineNumber();
    QVERIFY(static_cast<int>(lines().size()) > 20);

    memo.Delete(first + 5);
    QCOMPARE(paragraph.layout()->lineCount(), 0);
    QCOMPARE(memo.Count(), count - 1);
    const WrappedLine sixth = lines()[5];
    QCOMPARE(memo.Strings(first + 5),
             paragraph.text().mid(sixth.begin, sixth.end - sixth.begin).toStdString());

    QTextCursor cursor(paragraph);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    QTRY_COMPARE(paragraph.layout()->lineCount(), static_cast<int>(lines().size()));
  }
};

QTEST_MAIN(MemoWrapTest)
#include "memo_wrap_test.moc"
