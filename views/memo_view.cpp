#include "views/memo_view.h"

#include <QEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <climits>
#include <memory>

namespace {

// A paragraph of this many characters or fewer is short: its lines cost little to lay out, and
// are looked up by its text. A longer one keeps its lines with it.
constexpr qsizetype kShortParagraph = 64;
// The most short texts whose lines are kept.
constexpr qsizetype kShortTexts = 4096;

// The displayed lines of a long paragraph, kept with it in the document: they follow every edit
// elsewhere as they are, and are brought up to date by the list on every edit inside it.
struct KeptLines final : QTextBlockUserData {
  KeptLines(int paragraphLength, std::vector<WrappedLine> laidOut)
      : length(paragraphLength), lines(std::move(laidOut)) {}
  // The paragraph's length (QTextBlock::length) they are the lines of.
  int length;
  std::vector<WrappedLine> lines;
};

// The memo's text as the view holds it, read and edited line by displayed line. Reading leaves
// the text as it is; the view counts and lays out on the way what it has not yet.
class MemoViewText final : public MemoText {
 public:
  explicit MemoViewText(MemoView& view) : view_(view) {}

  std::string Text() const override { return view_.toPlainText().toStdString(); }
  void SetText(std::string text) override { view_.ReplaceText(QString::fromStdString(text)); }
  void CopyFrom(const MemoText& source) override {
    const auto* list = dynamic_cast<const MemoViewText*>(&source);
    if (list == nullptr) return SetText(source.Text());
    view_.CopyText(list->view_, QString::fromStdString(source.Text()));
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

// The caret goes to the start first; the new text goes in after the old, which then goes, so that
// the caret stays where it is. An empty list gets a line break first, for the text to go in after.
void MemoView::ReplaceText(const QString& text) {
  QTextDocument& doc = *document();
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  QTextCursor cursor(&doc);
  if (doc.isEmpty()) cursor.insertText(QStringLiteral("\n"));
  setTextCursor(QTextCursor(&doc));
  const int old = doc.characterCount() - 1;
  cursor.beginEditBlock();
  cursor.setPosition(old);
  cursor.insertText(text);
  cursor.setPosition(0);
  cursor.setPosition(old, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.endEditBlock();
  doc.setUndoRedoEnabled(undo);
  doc.setModified(false);
  ensureCursorVisible();
}

void MemoView::CopyText(MemoView& source, const QString& text) {
  // Counted at this list's width first, so that the copy's paragraphs are counted as it goes in.
  EnsureCounted();
  source.EnsureCounted();
  copyingFrom_ = &source;
  ReplaceText(text);
  copyingFrom_ = nullptr;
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

int MemoView::DisplayedLineCount() {
  EnsureCounted();
  return document()->lineCount();
}

MemoView::LineSpan MemoView::DisplayedLine(int i) {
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

const std::vector<WrappedLine>* MemoView::KnownLines(const QTextBlock& block, qreal& width) {
  // Amid a change (before the list hears of it, or between the edits of an edit block) the
  // counts are not yet the document's: the paragraph's lines are found by its text alone rather
  // than every paragraph counted.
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
  if (block.length() - 1 <= kShortParagraph) return false;
  // The vertical scroll bar's value is the top line's number. Lines may be lower than the font's
  // line spacing where another font stands in for some characters: the margin allows for that.
  const int spacing = std::max(1, fontMetrics().lineSpacing());
  const int shown = viewport()->height() / spacing + 1;
  return block.firstLineNumber() > verticalScrollBar()->value() + 4 * shown;
}

void MemoView::EnsureCounted() {
  if (WrapWidth() == countedWidth_ && document()->lineCount() == countedTotal_) return;
  if (WrapWidth() != countedWidth_) shortLines_.clear();
  countedWidth_ = WrapWidth();
  Recount(0, document()->characterCount() - 1);
}

void MemoView::Recount(int from, int to) {
  const QTextBlock last = document()->findBlock(to);
  for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
    const int length = block.length();
    std::size_t lines = 0;
    if (length - 1 > kShortParagraph) {
      std::vector<WrappedLine> laidOut = CopiedLines(block);
      if (laidOut.empty()) laidOut = Wrap().Lines(block.text());
      lines = laidOut.size();
      block.setUserData(new KeptLines(length, std::move(laidOut)));
    } else {
      if (block.userData() != nullptr) block.setUserData(nullptr);
      lines = ShortLines(block.text()).size();
    }
    block.setLineCount(static_cast<int>(lines));
    if (block == last) break;
  }
  countedTotal_ = document()->lineCount();
}

void MemoView::OnContentsChange(int position, int removed, int added) {
  if (WrapWidth() != countedWidth_) {
    // Counted afresh when next asked, the lines kept with long paragraphs too.
    countedWidth_ = -1;
    return;
  }
  // An edit inside a long paragraph (a draw deleting one of its lines, typing) lays out only the
  // lines it changed, so that it costs what those lines cost rather than what the whole
  // paragraph does. It was inside when the paragraph has grown by exactly the edit and holds all
  // of it: then it lost no break and gained none. (The rows "longest later draw" of
  // zentavo-bench-paste with a line of words.)
  QTextBlock block = document()->findBlock(position);
  auto* kept = static_cast<KeptLines*>(block.userData());
  if (kept != nullptr && kept->length + added - removed == block.length() &&
      document()->findBlock(position + added) == block) {
    Wrap().Update(kept->lines, block.text(), position - block.position(), removed, added);
    kept->length = block.length();
    block.setLineCount(static_cast<int>(kept->lines.size()));
    countedTotal_ = document()->lineCount();
    return;
  }
  Recount(position, position + added);
}

std::vector<WrappedLine> MemoView::LinesOfText(const QString& text) {
  return text.size() > kShortParagraph ? Wrap().Lines(text) : ShortLines(text);
}

const std::vector<WrappedLine>& MemoView::ShortLines(const QString& text) {
  auto known = shortLines_.constFind(text);
  if (known == shortLines_.cend()) {
    if (shortLines_.size() >= kShortTexts) shortLines_.clear();
    known = shortLines_.insert(text, Wrap().Lines(text));
  }
  return *known;
}

std::vector<WrappedLine> MemoView::CopiedLines(const QTextBlock& block) const {
  if (copyingFrom_ == nullptr || !WrapsLike(*copyingFrom_)) return {};
  // The copy has the source's paragraphs, in order, unless its plain text made a line separator
  // a paragraph break: the paragraph of the same number is the same one when its text is.
  const QTextBlock original = copyingFrom_->document()->findBlockByNumber(block.blockNumber());
  const auto* kept = static_cast<const KeptLines*>(original.userData());
  if (kept == nullptr || kept->length != block.length() || original.text() != block.text()) {
    return {};
  }
  return kept->lines;
}

bool MemoView::WrapsLike(const MemoView& other) const {
  const QTextDocument& doc = *document();
  const QTextDocument& otherDoc = *other.document();
  const QTextOption option = doc.defaultTextOption();
  const QTextOption otherOption = otherDoc.defaultTextOption();
  return countedWidth_ == other.countedWidth_ && doc.defaultFont() == otherDoc.defaultFont() &&
         option.wrapMode() == otherOption.wrapMode() && option.flags() == otherOption.flags() &&
         option.textDirection() == otherOption.textDirection() &&
         option.tabStopDistance() == otherOption.tabStopDistance();
}

LineWrap MemoView::Wrap() const {
  const QTextDocument& doc = *document();
  return LineWrap(doc.defaultFont(), doc.defaultTextOption(), countedWidth_);
}

const std::vector<WrappedLine>& MemoView::LinesOf(const QTextBlock& block) {
  const auto* kept = static_cast<const KeptLines*>(block.userData());
  if (kept != nullptr && kept->length == block.length()) {
    return kept->lines;
  }
  if (block.length() - 1 <= kShortParagraph) return ShortLines(block.text());
  // Laid out here rather than read from the document's own layout, which lays paragraphs out
  // only when they are painted; with the same text, options and width, so with its result.
  auto* laidOut = new KeptLines(block.length(), Wrap().Lines(block.text()));
  QTextBlock(block).setUserData(laidOut);
  return laidOut->lines;
}
