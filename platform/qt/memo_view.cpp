#include "platform/qt/memo_view.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <memory>

namespace {

// The memo's text as the view holds it, read and edited line by displayed line.
class MemoViewText final : public MemoText {
 public:
  explicit MemoViewText(MemoView& view) : view_(view) {}

  std::string Text() const override { return view_.toPlainText().toStdString(); }
  void SetText(const std::string& text) override {
    view_.setPlainText(QString::fromStdString(text));
  }
  int LineCount() const override { return static_cast<int>(view_.DisplayedLines().size()); }
  std::string Line(int i) const override {
    const MemoView::LineSpan span = view_.DisplayedLines().at(static_cast<std::size_t>(i));
    return Slice(span.begin, span.end);
  }
  void DeleteLine(int i) override {
    const auto lines = view_.DisplayedLines();
    const auto at = static_cast<std::size_t>(i);
    const MemoView::LineSpan span = lines.at(at);
    // Up to the start of the next line, which takes the break (or the wrap) with it.
    const int end = at + 1 < lines.size() ? lines[at + 1].begin : span.end;
    QTextCursor cursor(view_.document());
    cursor.setPosition(span.begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }

 private:
  std::string Slice(int begin, int end) const {
    QTextCursor cursor(view_.document());
    cursor.setPosition(begin);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor.selectedText().toStdString();
  }

  MemoView& view_;
};

// The data's own plain text, empty when it has none. For data that holds only links (files
// dragged from a file manager) Qt makes a text up from the links; that is no text here.
QString PlainText(const QMimeData& source) {
  const QStringList formats = source.formats();
  const bool hasText = std::any_of(formats.begin(), formats.end(), [](const QString& format) {
    return format.startsWith(QLatin1String("text/plain"));
  });
  return hasText ? source.text() : QString();
}

}  // namespace

MemoView::MemoView(TMemo& memo, QWidget* parent) : QPlainTextEdit(parent), memo_(memo) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(1);
  memo_.SetStore(std::make_unique<MemoViewText>(*this));
  moveCursor(QTextCursor::Start);
}

MemoView::~MemoView() {
  memo_.SetStore(std::make_unique<PlainMemoText>());
}

bool MemoView::canInsertFromMimeData(const QMimeData* source) const {
  return source != nullptr && !PlainText(*source).isEmpty();
}

// Replaces Qt's own handling, which also crashes on data with no format at all (an empty
// clipboard or primary selection).
void MemoView::insertFromMimeData(const QMimeData* source) {
  const QString text = source != nullptr ? PlainText(*source) : QString();
  if (!text.isEmpty()) insertPlainText(text);
}

std::vector<MemoView::LineSpan> MemoView::DisplayedLines() const {
  // Laid out here rather than read from the document's own layout, which lays blocks out
  // only when they are painted and only once the control has its final size. The width is
  // the one the control wraps at: its viewport less the document's margin on either side.
  const QTextDocument& doc = *document();
  const qreal width = contentsRect().width() - 2 * doc.documentMargin();
  std::vector<LineSpan> lines;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    QTextLayout layout(block.text(), doc.defaultFont());
    layout.setTextOption(doc.defaultTextOption());
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      // A line that ends in a line separator (Shift+Return, or pasted) ends before it: the
      // separator is its break, as a block's end is.
      const int first = line.textStart();
      int last = first + line.textLength();
      if (last > first && block.text().at(last - 1) == QChar::LineSeparator) --last;
      lines.push_back({block.position() + first, block.position() + last});
    }
    layout.endLayout();
  }
  return lines;
}
