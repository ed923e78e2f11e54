#include "platform/qt/memo_layout.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <optional>

MemoLayout::MemoLayout(QTextDocument* document, std::function<void(int, int, int)> counted,
                       KnownLines known)
    : QPlainTextDocumentLayout(document), counted_(std::move(counted)), known_(std::move(known)) {}

void MemoLayout::StopCounting() {
  counted_ = nullptr;
  known_ = nullptr;
}

void MemoLayout::documentChanged(int from, int removed, int added) {
  const QTextDocument& doc = *document();
  const int lines = doc.lineCount();
  QTextBlock block = doc.findBlock(from);
  const bool oneBlock = doc.blockCount() == blockCount_ && block.length() > 0 &&
                        block == doc.findBlock(std::max(0, from + removed + added - 1));
  if (oneBlock) {
    // What Qt's layout does for such an edit, less laying the paragraph out now: painting
    // asks for its geometry, which lays it out.
    block.clearLayout();
    if (counted_) counted_(from, removed, added);
    if (doc.lineCount() != lines) emit documentSizeChanged(documentSize());
    emit update(QRectF(0., -doc.documentMargin(), 1000000000., 1000000000.));
    return;
  }
  blockCount_ = doc.blockCount();
  {
    // Qt's layout only forgets the changed paragraphs' layouts here. The view it would tell of
    // the new size at once would measure the last paragraphs before the list has counted them;
    // it hears of it below instead.
    const QSignalBlocker quiet(this);
    QPlainTextDocumentLayout::documentChanged(from, removed, added);
  }
  if (counted_) counted_(from, removed, added);
  emit documentSizeChanged(documentSize());
  emit update(QRectF(0., -doc.documentMargin(), 1000000000., 1000000000.));
}

QRectF MemoLayout::blockBoundingRect(const QTextBlock& block) const {
  if (block.isValid() && block.isVisible() && block.layout()->lineCount() == 0) {
    LayOutKnown(block);
  }
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

bool MemoLayout::LayOutKnown(const QTextBlock& block) const {
  const QTextDocument& doc = *document();
  const QTextOption option = doc.defaultTextOption();
  if (!known_ || option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere ||
      (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)) {
    return false;
  }
  qreal width = 0;
  const std::vector<WrappedLine>* known = known_(block, width);
  // A paragraph of one line has no word to look for the end of.
  if (known == nullptr || known->size() < 2) return false;

  const qreal margin = doc.documentMargin();
  const QString text = block.text();
  QTextOption anywhere = option;
  anywhere.setWrapMode(QTextOption::WrapAnywhere);
  std::optional<QTextBoundaryFinder> breaks;
  QTextLayout& layout = *block.layout();
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  bool same = true;
  for (std::size_t i = 0; i < known->size() && same; ++i) {
    const int next = i + 1 < known->size() ? (*known)[i + 1].begin : static_cast<int>(text.size());
    // A line that ends inside a word (no break is allowed there, and no space comes before it)
    // had no room for the word: Qt broke it anywhere, and does so as fast when told to.
    bool inWord = false;
    if (next < text.size() && !text.at(next - 1).isSpace()) {
      if (!breaks) breaks.emplace(QTextBoundaryFinder::Line, text);
      breaks->setPosition(next);
      inWord = !breaks->isAtBoundary();
    }
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
      same = false;
      break;
    }
    layout.setTextOption(inWord ? anywhere : option);
    line.setLeadingIncluded(true);
    line.setLineWidth(width);
    line.setPosition(QPointF(margin, height));
    height += line.height();
    if (line.leading() < 0) height += std::ceil(line.leading());
    same = line.textStart() == (*known)[i].begin && line.textStart() + line.textLength() == next;
  }
  if (same) same = !layout.createLine().isValid();
  layout.endLayout();
  layout.setTextOption(option);
  if (!same) {
    layout.clearLayout();
    ++mismatches_;
    return false;
  }
  return true;
}
