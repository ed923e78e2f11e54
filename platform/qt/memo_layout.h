#pragma once

#include <QPlainTextDocumentLayout>
#include <functional>
#include <optional>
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
  // The displayed lines of a paragraph, or null when the list does not know them; the width
  // they wrap at (in pixels, as LineWrap takes it), which is where the list's view has Qt's
  // layout wrap them; and whether the document is settled, not amid a change the list has not
  // counted yet (whose end forgets the layouts of the paragraphs it changed).
  using KnownLines = std::function<const std::vector<WrappedLine>*(const QTextBlock&, qreal& width,
                                                                   bool& settled)>;

  // counted is called after every change of the document, with the change (as
  // QTextDocument::contentsChange gives it), before the layout announces a new size.
  MemoLayout(QTextDocument* document, std::function<void(int, int, int)> counted, KnownLines known);
  // No more calls of counted or known from now on.
  void StopCounting();

  QRectF blockBoundingRect(const QTextBlock& block) const override;

  // Measures the paragraphs the last size announcement only estimated, and announces the size
  // again. The view calls it before it acts on input, which may scroll.
  void SettleSize();

  // How many paragraphs were laid out by Qt's breaker alone because it did not end a line where
  // the known lines said; none while the list and the layout agree.
  int Mismatches() const { return mismatches_; }

 protected:
  void documentChanged(int from, int removed, int added) override;

 private:
  // Lays block out from its known lines, as Qt's layout would; false, leaving it unlaid out,
  // when it has none or a line ends elsewhere.
  bool LayOutKnown(const QTextBlock& block) const;
  // Tells the view of the document's size after a change. The view then measures the last
  // paragraphs, which for a long one not laid out would mean laying all of it out, on every
  // change of a list that a draw deletes a line of: such a paragraph's height is estimated from
  // its line count instead, and the view's scroll range may then be off by the lines it shows of
  // it until the size is settled.
  void AnnounceSize();
  // The geometry of a long paragraph that is not laid out, from its known line count and the
  // font's line spacing, while the view asks for the document's size after a change or while the
  // document is amid a change; none otherwise, and for other paragraphs.
  std::optional<QRectF> Estimate(const QTextBlock& block) const;

  std::function<void(int, int, int)> counted_;
  KnownLines known_;
  int blockCount_ = -1;
  mutable int mismatches_ = 0;
  bool sizing_ = false;
  mutable bool estimated_ = false;
};
