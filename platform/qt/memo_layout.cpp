#include "platform/qt/memo_layout.h"

#include <QTextBlock>
#include <QTextDocument>

MemoLayout::MemoLayout(QTextDocument* document, std::function<void(int, int, int)> counted)
    : QPlainTextDocumentLayout(document), counted_(std::move(counted)) {}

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
  QPlainTextDocumentLayout::documentChanged(from, removed, added);
  const int laidOut = doc.lineCount();
  if (counted_) counted_(from, removed, added);
  if (doc.lineCount() != laidOut) emit documentSizeChanged(documentSize());
}
