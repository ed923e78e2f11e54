#include "platform/qt/memo_view.h"

#include <QEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <climits>
#include <deque>
#include <memory>

namespace {

// A paragraph of this many characters or fewer is short: its lines are looked up by its text.
constexpr qsizetype kShortParagraph = 64;
// Counting a change of more characters than this, which is most of the document, reads the
// document's text at once.
constexpr qsizetype kReadWhole = 4096;
// The most short texts whose lines are kept.
constexpr qsizetype kShortTexts = 4096;
// A paragraph of this many displayed lines or more is long: its lines are kept until an edit
// touches it in a way they cannot follow.
constexpr std::size_t kLongParagraphLines = 64;
// The most long paragraphs whose lines the lists share.
constexpr std::size_t kSharedParagraphs = 8;

// The memo's text as the view holds it, read and edited line by displayed line.
class MemoViewText final : public MemoText {
 public:
  explicit MemoViewText(MemoView& view) : view_(view) {}

  std::string Text() const override { return view_.toPlainText().toStdString(); }
  // Replaces the text as a whole, forgets the undo history and puts the caret at the start, as
  // QPlainTextEdit::setPlainText does, but without its cursor selecting all of the new text amid
  // the change, which lays out the last paragraph, however long. The caret goes to the start
  // first; the new text goes in after the old, which then goes, so that the caret stays where it
  // is. An empty list gets a line break first, for the text to go in after.
  void SetText(std::string text) override {
    QTextDocument& doc = *view_.document();
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    QTextCursor cursor(&doc);
    if (doc.isEmpty()) cursor.insertText(QStringLiteral("\n"));
    view_.setTextCursor(QTextCursor(&doc));
    const int old = doc.characterCount() - 1;
    cursor.beginEditBlock();
    cursor.setPosition(old);
    cursor.insertText(QString::fromStdString(text));
    cursor.setPosition(0);
    cursor.setPosition(old, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
    view_.ensureCursorVisible();
  }
  int LineCount() const override { return view_.DisplayedLineCount(); }
  // Read from the paragraph's text: a cursor placed in a paragraph would have the document
  // lay the paragraph out.
  std::string Line(int i) const override {
    const MemoView::LineSpan span = view_.DisplayedLine(i);
    const QTextBlock block = view_.document()->findBlock(span.begin);
    return block.text().mid(span.begin - block.position(), span.end - span.begin).toStdString();
  }
  void DeleteLine(int i) override {
    // Up to the start of the next line, which takes the break (or the wrap) with it. Inside an
    // edit block the cursor does not ask for the paragraph's layout to place itself.
    const MemoView::LineSpan span = view_.DisplayedLine(i);
    QTextCursor cursor(view_.document());
    cursor.beginEditBlock();
    cursor.setPosition(span.begin);
    cursor.setPosition(span.next, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
  }

 private:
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
  auto* doc = new QTextDocument(this);
  // Connected before the view connects to the document, so that this is the first to hear of a
  // change, before anything asks the layout about the changed text.
  connect(doc, &QTextDocument::contentsChange, this, [this] { changing_ = true; });
  layout_ = new MemoLayout(
      doc,
      [this](int position, int removed, int added) {
        changing_ = false;
        OnContentsChange(position, removed, added);
      },
      [this](const QTextBlock& block, qreal& width) { return KnownLines(block, width); },
      [this](const QTextBlock& block) { return FarBelowSight(block); });
  doc->setDocumentLayout(layout_);
  setDocument(doc);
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
  // The document outlives this part of the view; its last changes are no longer counted.
  layout_->StopCounting();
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

void MemoView::changeEvent(QEvent* event) {
  const bool newLines = event->type() == QEvent::FontChange ||
                        event->type() == QEvent::StyleChange ||
                        event->type() == QEvent::LayoutDirectionChange;
  // Forgotten before Qt's handling, which gives the document the new font and so has lines
  // counted and the size announced at once: counting at another width starts afresh.
  if (newLines) countedWidth_ = -1;
  QPlainTextEdit::changeEvent(event);
  // Qt's handling then resets the document's line counts to one a paragraph: count them again,
  // and tell the view the size they make.
  if (newLines) {
    countedWidth_ = -1;
    EnsureCounted();
    layout_->AnnounceSize();
  }
}

namespace {

// Whether an event is input that may scroll a list: keys and text, the wheel, a click, a touch,
// a gesture, a drag over it, the focus.
bool MayScroll(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::Gesture:
    case QEvent::Scroll:
    case QEvent::DragMove:
    case QEvent::FocusIn:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool MemoView::event(QEvent* event) {
  if (MayScroll(event->type())) layout_->SettleSize();
  return QPlainTextEdit::event(event);
}

bool MemoView::viewportEvent(QEvent* event) {
  if (MayScroll(event->type())) layout_->SettleSize();
  return QPlainTextEdit::viewportEvent(event);
}

int MemoView::DisplayedLineCount() const {
  EnsureCounted();
  return document()->lineCount();
}

MemoView::LineSpan MemoView::DisplayedLine(int i) const {
  EnsureCounted();
  const QTextBlock block = document()->findBlockByLineNumber(i);
  const auto k = static_cast<std::size_t>(i - block.firstLineNumber());
  const std::vector<WrappedLine>& lines = LinesOf(block);
  const int begin = block.position() + lines.at(k).begin;
  const int end = block.position() + lines[k].end;
  if (k + 1 < lines.size()) return {begin, end, block.position() + lines[k + 1].begin};
  const QTextBlock next = block.next();
  return {begin, end, next.isValid() ? next.position() : end};
}

// The width the document's layout wraps at, as QPlainTextDocumentLayout computes it: the
// viewport's width (which the control passes on to it on every resize) less the document's
// margin on either side, and no limit while the viewport has no width.
qreal MemoView::WrapWidth() const {
  const qreal width = viewport()->width() > 0 ? viewport()->width() : qreal(INT_MAX);
  return width - 2 * document()->documentMargin();
}

const std::vector<WrappedLine>* MemoView::KnownLines(const QTextBlock& block, qreal& width) const {
  // Amid a change (before the list hears of it, or between the edits of an edit block, where the
  // view's own replacement of the text selects it) the counts are not yet the document's: the
  // paragraph's lines are found by its text alone rather than every paragraph counted.
  const bool settled = !changing_ && document()->lineCount() == countedTotal_;
  if (!settled && WrapWidth() == countedWidth_) {
    width = countedWidth_;
    uncounted_ = LinesOfText(block.text());
    return &uncounted_;
  }
  EnsureCounted();
  width = countedWidth_;
  return &LinesOf(block);
}

bool MemoView::FarBelowSight(const QTextBlock& block) const {
  // The vertical scroll bar's value is the top line's number. Lines may be lower than the font's
  // line spacing where another font stands in for some characters: the margin allows for that.
  const int spacing = std::max(1, fontMetrics().lineSpacing());
  const int shown = viewport()->height() / spacing + 1;
  return block.firstLineNumber() > verticalScrollBar()->value() + 4 * shown;
}

void MemoView::EnsureCounted() const {
  if (WrapWidth() == countedWidth_ && document()->lineCount() == countedTotal_) return;
  if (WrapWidth() != countedWidth_) shortLines_.clear();
  countedWidth_ = WrapWidth();
  laidOut_.clear();
  Recount(0, document()->characterCount() - 1);
}

void MemoView::Recount(int from, int to) const {
  const QTextBlock last = document()->findBlock(to);
  QTextBlock block = document()->findBlock(from);
  // Each paragraph's text would be looked up in the document on its own; over a change that is
  // large and most of the document (a paste of many lines into a short list, a list's text
  // replaced) the document's text is read once instead. Each short paragraph is counted from its
  // text alone, without being kept as the one laid out last.
  const qsizetype changed = qsizetype{to} - from;
  const bool readWhole = changed > kReadWhole && 2 * changed > document()->characterCount();
  const QString text = readWhole ? document()->toRawText() : QString();
  for (int position = block.position(); block.isValid(); block = block.next()) {
    const int length = block.length();
    std::size_t lines = 0;
    if (length - 1 > kShortParagraph) {
      lines = LinesOf(block).size();
    } else {
      lines = ShortLines(text.isNull() ? block.text() : text.sliced(position, length - 1)).size();
    }
    block.setLineCount(static_cast<int>(lines));
    position += length;
    if (block == last) break;
  }
  countedTotal_ = document()->lineCount();
}

void MemoView::OnContentsChange(int position, int removed, int added) {
  const bool counted = WrapWidth() == countedWidth_;
  bool inside = false;
  std::erase_if(laidOut_, [&](LaidOut& kept) {
    if (kept.position + kept.length < position) return false;
    if (kept.position > position + removed) {
      kept.position += added - removed;
      return false;
    }
    inside = counted && UpdateInside(kept, position, removed, added);
    return !inside;
  });
  if (inside) {
    countedTotal_ = document()->lineCount();
  } else if (counted) {
    Recount(position, position + added);
  }
}

bool MemoView::UpdateInside(LaidOut& kept, int position, int removed, int added) const {
  // Inside when the edit leaves the paragraph's break (its last character) in place and adds
  // none: the paragraph then starts where it did and has grown by exactly the edit.
  const QTextBlock block = document()->findBlock(position);
  const int length = kept.length + added - removed;
  if (position < kept.position || position + removed >= kept.position + kept.length ||
      block.position() != kept.position || block.length() != length) {
    return false;
  }
  Wrap().Update(kept.lines, block.text(), position - kept.position, removed, added);
  kept.length = length;
  QTextBlock(block).setLineCount(static_cast<int>(kept.lines.size()));
  return true;
}

std::vector<WrappedLine> MemoView::LinesOfText(const QString& text) const {
  return text.size() > kShortParagraph ? LongLines(text) : ShortLines(text);
}

const std::vector<WrappedLine>& MemoView::ShortLines(const QString& text) const {
  auto known = shortLines_.constFind(text);
  if (known == shortLines_.cend()) {
    if (shortLines_.size() >= kShortTexts) shortLines_.clear();
    known = shortLines_.insert(text, Wrap().Lines(text));
  }
  return *known;
}

std::vector<WrappedLine> MemoView::LongLines(const QString& text) const {
  // The long paragraphs any list laid out last, with what they were laid out with: a click on a
  // number copies each list into a pool of the same font and width, and the long paragraphs of
  // the copy need not be laid out again. Lists live on the GUI thread only.
  struct Shared {
    QString with;
    qreal width;
    QString text;
    std::vector<WrappedLine> lines;
  };
  static std::deque<Shared> shared;
  const QTextDocument& doc = *document();
  const QTextOption option = doc.defaultTextOption();
  const QString with =
      QStringList{doc.defaultFont().toString(),       doc.defaultFont().families().join(','),
                  QString::number(option.wrapMode()), QString::number(option.textDirection()),
                  QString::number(option.flags()),    QString::number(option.tabStopDistance())}
          .join('|');
  const auto same = std::find_if(shared.begin(), shared.end(), [&](const Shared& laidOut) {
    return laidOut.width == countedWidth_ && laidOut.text == text && laidOut.with == with;
  });
  if (same != shared.end()) return same->lines;
  std::vector<WrappedLine> lines = Wrap().Lines(text);
  if (lines.size() >= kLongParagraphLines) {
    if (shared.size() == kSharedParagraphs) shared.pop_back();
    shared.push_front({with, countedWidth_, text, lines});
  }
  return lines;
}

LineWrap MemoView::Wrap() const {
  const QTextDocument& doc = *document();
  return LineWrap(doc.defaultFont(), doc.defaultTextOption(), countedWidth_);
}

const std::vector<WrappedLine>& MemoView::LinesOf(const QTextBlock& block) const {
  const int position = block.position();
  for (const LaidOut& kept : laidOut_) {
    if (kept.position == position && kept.length == block.length()) return kept.lines;
  }
  // Laid out here rather than read from the document's own layout, which lays paragraphs out
  // only when they are painted; with the same text, options and width, so with its result.
  LaidOut laidOut{position, block.length(), LinesOfText(block.text())};
  const auto isShort = [](const LaidOut& kept) { return kept.lines.size() < kLongParagraphLines; };
  if (std::count_if(laidOut_.begin(), laidOut_.end(), isShort) == 2) {
    laidOut_.erase(std::find_if(laidOut_.rbegin(), laidOut_.rend(), isShort).base() - 1);
  }
  laidOut_.insert(laidOut_.begin(), std::move(laidOut));
  return laidOut_.front().lines;
}
