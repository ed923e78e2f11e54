#include "views/memo_layout.h"

#include <QFontMetricsF>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>

MemoLayout::MemoLayout(QTextDocument* document, std::function<void(int, int, int)> counted,
                       KnownLines known, FarBelowSight farBelowSight)
    : QPlainTextDocumentLayout(document),
      counted_(std::move(counted)),
      known_(std::move(known)),
      farBelowSight_(std::move(farBelowSight)) {}

void MemoLayout::StopCounting() {
  counted_ = nullptr;
  known_ = nullptr;
  farBelowSight_ = nullptr;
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
    if (doc.lineCount() != lines) AnnounceSize();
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
  AnnounceSize();
  emit update(QRectF(0., -doc.documentMargin(), 1000000000., 1000000000.));
}

void MemoLayout::AnnounceSize() {
  bool estimated = false;
  estimating_ = &estimated;
  emit documentSizeChanged(documentSize());
  estimating_ = nullptr;
  if (estimated) estimated_ = true;
}

void MemoLayout::SettleSize() {
  if (!estimated_) return;
  estimated_ = false;
  emit documentSizeChanged(documentSize());
}

QRectF MemoLayout::blockBoundingRect(const QTextBlock& block) const {
  if (block.isValid() && block.isVisible() && block.layout()->lineCount() == 0) {
    if (const std::optional<QRectF> rect = Estimate(block)) {
      *estimating_ = true;
      return *rect;
    }
    LayOutKnown(block);
  }
  return QPlainTextDocumentLayout::blockBoundingRect(block);
}

std::optional<QRectF> MemoLayout::Estimate(const QTextBlock& block) const {
  if (estimating_ == nullptr || !known_ || !farBelowSight_ || !farBelowSight_(block))
    return std::nullopt;
  qreal width = 0;
  const std::vector<WrappedLine>* known = known_(block, width);
  if (known == nullptr) return std::nullopt;
  const QTextDocument& doc = *document();
  const qreal margin = doc.documentMargin();
  const qreal height =
      static_cast<qreal>(known->size()) * QFontMetricsF(doc.defaultFont()).lineSpacing();
  return QRectF(0, 0, width + 2 * margin, height + (block.next().isValid() ? 0 : margin));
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
  // Short paragraphs too: Qt's layout of a paragraph announces a new document size when it finds
  // a line wider than any before, and the view then measures the last paragraphs in full.
  if (known == nullptr) return false;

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
    // A line that ends inside a word, with no break allowed and no space anywhere in it before
    // its end, had no room for the word it begins with: Qt broke it anywhere, and does so as fast
    // when told to. Known lines that broke anywhere where a break was allowed do not pass, and
    // are caught below.
    bool inWord = false;
    const int start = (*known)[i].begin;
    if (next < text.size() && std::none_of(text.begin() + start, text.begin() + next,
                                           [](QChar c) { return c.isSpace(); })) {
      if (!breaks) breaks.emplace(QTextBoundaryFinder::Line, text);
      // Looked up position by position: the finder's search for the next break would run to the
      // end of the word, on every line of it.
      inWord = true;
      for (int at = start + 1; at <= next && inWord; ++at) {
        breaks->setPosition(at);
        inWord = !breaks->isAtBoundary();
      }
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
    return false;
  }
  // As Qt's layout does, which a reset of the counts (a new font, a new width) leaves to it.
  QTextBlock(block).setLineCount(layout.lineCount());
  return true;
}
