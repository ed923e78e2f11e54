#pragma once

#include <QPlainTextDocumentLayout>
#include <functional>
#include <optional>
#include <vector>

#include "views/line_wrap.h"

// The document layout of a list. Qt's own lays a paragraph out again as soon as an edit changes
// it, shown or not, and the whole of it: a list whose long wrapped paragraph loses a line on
// every draw would pay that each time. This one lays out an edited paragraph only when it is
// next painted or measured, and lets the list count its lines first, so that the document's
// size is right when it is announced. (The rows "longest later draw" of zentavo-bench-paste with a
// line of words, each draw deleting one of its lines.)
//
// It also lays a paragraph out from the lines the list already knows of it. Qt's breaker looks
// for the end of a word on every line that word begins or continues on, so a word many lines
// long costs the square of its length to lay out; told where each line ends, a line inside such
// a word is broken at the last character that fits instead, which is where Qt breaks it too, so
// that laying out such a word costs time linear in its length. (The paste into Memo1 in the rows
// "one long word" of zentavo-bench-paste, which lays the word out.)
class MemoLayout final : public QPlainTextDocumentLayout {
 public:
  // The displayed lines of a paragraph, or null when the list does not know them, and the width
  // they wrap at (in pixels, as LineWrap takes it), which is where the list's view has Qt's
  // layout wrap them.
  using KnownLines = std::function<const std::vector<WrappedLine>*(const QTextBlock&, qreal&)>;
  // Whether a paragraph is long (its lines cost much to lay out) and lies wholly below what the
  // view shows, far enough that the view's top line cannot reach it when the scroll range changes
  // by a few lines.
  using FarBelowSight = std::function<bool(const QTextBlock&)>;

  // counted is called after every change of the document, with the change (as
  // QTextDocument::contentsChange gives it), before the layout announces a new size.
  MemoLayout(QTextDocument* document, std::function<void(int, int, int)> counted, KnownLines known,
             FarBelowSight farBelowSight);
  // No more calls of counted, known or farBelowSight from now on.
  void StopCounting();

  QRectF blockBoundingRect(const QTextBlock& block) const override;

  // Tells the view of the document's size. The view then measures the last paragraphs, which
  // for a long one not laid out would mean laying all of it out, on every change of a list that a
  // draw deletes a line of. A long paragraph far below what the view shows is measured from its
  // line count instead: the view's scroll range may then reach a few lines too far, which its top
  // line, far above, does not feel, until the size is settled. Announced after every change. For
  // the row "longest later draw" of zentavo-bench-paste with "a line of words, after the list's
  // entries (the long line last)", whose draws would each lay the long line out again.
  void AnnounceSize();

  // Measures the paragraphs the last size announcement only estimated, and announces the size
  // again. The view calls it before it acts on input, which may scroll.
  void SettleSize();

 protected:
  void documentChanged(int from, int removed, int added) override;

 private:
  // Lays block out from its known lines, as Qt's layout would; false, leaving it unlaid out,
  // when it has none or a line ends elsewhere. Const as blockBoundingRect is, which lays out the
  // paragraphs it measures: a paragraph's layout is the document's, which Qt's layout fills on
  // demand.
  bool LayOutKnown(const QTextBlock& block) const;
  // The geometry of a long paragraph that is not laid out and lies far below what the view
  // shows, from its known line count and the font's line spacing, while the view measures the
  // document after a change; none otherwise.
  std::optional<QRectF> Estimate(const QTextBlock& block) const;

  std::function<void(int, int, int)> counted_;
  KnownLines known_;
  FarBelowSight farBelowSight_;
  int blockCount_ = -1;
  // While AnnounceSize announces the size, its flag for a paragraph measured from its line count
  // (blockBoundingRect sets it); null otherwise, when no paragraph is estimated.
  bool* estimating_ = nullptr;
  // Whether the size last announced holds an estimate not settled since.
  bool estimated_ = false;
};
