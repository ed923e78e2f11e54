#pragma once

#include <QPlainTextDocumentLayout>
#include <functional>
#include <vector>

#include "platform/qt/line_wrap.h"

// The document layout of a list. Qt's own lays a paragraph out again as soon as an edit changes
// it, shown or not, and the whole of it: a list whose long wrapped paragraph loses a line on
// every draw would pay that each time. This one lays out an edited paragraph only when it is
// next painted or measured, and lets the list count its lines first, so that the document's
// size is right when it is announced.
//
// It also lays a paragraph out from the lines the list already knows of it. Qt's breaker looks
// for the end of a word on every line that word begins or continues on, so a word many lines
// long costs the square of its length to lay out; told where each line ends, a line inside such
// a word is broken at the last character that fits instead, which is where Qt breaks it too.
class MemoLayout final : public QPlainTextDocumentLayout {
 public:
  // The displayed lines of a paragraph, or null when the list does not know them, and the width
  // they wrap at (in pixels, as LineWrap takes it), which is where the list's view has Qt's
  // layout wrap them.
  using KnownLines = std::function<const std::vector<WrappedLine>*(const QTextBlock&, qreal&)>;

  // counted is called after every change of the document, with the change (as
  // QTextDocument::contentsChange gives it), before the layout announces a new size.
  MemoLayout(QTextDocument* document, std::function<void(int, int, int)> counted, KnownLines known);
  // No more calls of counted or known from now on.
  void StopCounting();

  QRectF blockBoundingRect(const QTextBlock& block) const override;

  // How many paragraphs were laid out by Qt's breaker alone because it did not end a line where
  // the known lines said; none while the list and the layout agree.
  int Mismatches() const { return mismatches_; }

 protected:
  void documentChanged(int from, int removed, int added) override;

 private:
  // Lays block out from its known lines, as Qt's layout would; false, leaving it unlaid out,
  // when it has none or a line ends elsewhere.
  bool LayOutKnown(const QTextBlock& block) const;

  std::function<void(int, int, int)> counted_;
  KnownLines known_;
  int blockCount_ = -1;
  mutable int mismatches_ = 0;
};
