#pragma once

#include <QHash>
#include <QPlainTextEdit>
#include <vector>

#include "controls/memo.h"
#include "views/line_wrap.h"
#include "views/memo_layout.h"

// A multi-line list on screen: an editable QPlainTextEdit that holds the text of a TMemo.
// Return breaks a line, Tab moves the focus on, and lines wrap at the control's width (at a
// word boundary where there is one). The logic sees the lines as the control displays them,
// so a wrapped line is several lines. Text from outside (paste, a middle click's primary
// selection, a drop) goes in as plain text only.
//
// The number of displayed lines of each paragraph is kept in the document's own line counts
// (QTextBlock::setLineCount), which the document sums in a tree and which its layout fills
// with the same numbers for the paragraphs it lays out: counting the lines costs nothing, and
// finding the paragraph of a line is a look-up in that tree. Paragraphs are laid out a bounded
// piece at a time (LineWrap). A long paragraph keeps its lines with it, as the block's user data,
// so that they follow every edit of other paragraphs as they are; an edit inside it lays out only
// the lines it changed, and every paragraph is laid out again only when the width changes.
//
// What is done here, and in MemoLayout and LineWrap, only to save time names the row of
// zentavo-bench-paste it is for, and what that row took with it and without it: wall times of
// zentavo-bench-paste 200 (50 where said), one run with and one run without, on the same two-core
// machine while other builds loaded it, then a second such pair.
class MemoView final : public QPlainTextEdit {
 public:
  // Takes over memo's text for as long as the view lives; memo gets it back when the view goes.
  MemoView(TMemo& memo, QWidget* parent);
  ~MemoView() override;
  MemoView(const MemoView&) = delete;
  MemoView& operator=(const MemoView&) = delete;

  // [begin, end) of a displayed line as positions in the document, without its line break,
  // and next, the position where the following displayed line begins (end when none does).
  struct LineSpan {
    int begin;
    int end;
    int next;
  };
  // Both count the lines first where the width, the font or the text changed since they were
  // last counted, and lay out the paragraph the line is in where its lines are not known yet.
  int DisplayedLineCount();
  // Displayed line i, 0 <= i < DisplayedLineCount().
  LineSpan DisplayedLine(int i);

  // Replaces the text as a whole, forgets the undo history and puts the caret at the start, as
  // QPlainTextEdit::setPlainText does, but without its cursor selecting all of the new text amid
  // the change, which lays out the last paragraph, however long. For the click rows with the long
  // line last (the click copies it into a pool): 42 ms with it and 501 ms through setPlainText
  // for a line of words, 25 and 696 ms for one long word (154 and 513, 116 and 2804 ms in the
  // second pair).
  void ReplaceText(const QString& text);
  // Replaces the text with text, source's text as its store reads it. Where source's paragraphs
  // wrap as they will here (same font, text options and width), the lines of its long ones are
  // taken along rather than laid out again: a click on a number copies each list into a pool of
  // the same size.
  void CopyText(MemoView& source, const QString& text);

 protected:
  // Data with plain text inserts that text; data without any (an image, a list of files or
  // links alone, nothing at all) inserts nothing, and a drag of it is refused.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  // A new font or style makes the document's layout reset its line counts.
  void changeEvent(QEvent* event) override;
  // Input that may scroll the list first settles the scroll range (see MemoLayout).
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  // The displayed lines of block at the width the document's layout wraps at.
  const std::vector<WrappedLine>& LinesOf(const QTextBlock& block);
  // The lines the document's layout lays block out with, and the width they wrap at.
  const std::vector<WrappedLine>* KnownLines(const QTextBlock& block, qreal& width);
  // Whether block is long and begins well below the lines the list shows (see
  // MemoLayout::FarBelowSight).
  bool FarBelowSight(const QTextBlock& block) const;
  // Counts the lines of every paragraph again when the width changed, or when the document's
  // layout reset the counts (as it does on a new width or font).
  void EnsureCounted();
  // Lays out and counts the paragraphs from the one at position from to the one at to.
  void Recount(int from, int to);
  // Counts the lines of the paragraphs an edit touched: of a long paragraph it was inside, only
  // those it changed.
  void OnContentsChange(int position, int removed, int added);
  // The lines of a paragraph with text at the counted width.
  std::vector<WrappedLine> LinesOfText(const QString& text);
  // The lines of a short paragraph with text, kept by its text until the width changes. The
  // reference holds until the next call, which may clear the texts kept.
  const std::vector<WrappedLine>& ShortLines(const QString& text);
  // The lines of block, a long paragraph, taken from the list the text is being copied from when
  // it holds them for the same paragraph and wraps alike; empty otherwise. For the click rows of
  // zentavo-bench-paste with a long line, which would lay it out again in every pool: the click
  // took 62, 75 and 43 ms with it, 338, 497 and 624 ms without (a line of words at the caret and
  // after the entries, one long word after them; 160, 147, 187 and 1315, 1411, 1632 ms in the
  // second pair).
  std::vector<WrappedLine> CopiedLines(const QTextBlock& block) const;
  // Whether other's paragraphs wrap as this list's: same font, text options and counted width.
  bool WrapsLike(const MemoView& other) const;
  qreal WrapWidth() const;
  LineWrap Wrap() const;

  TMemo& memo_;
  MemoLayout* layout_;
  qreal countedWidth_ = -1;
  int countedTotal_ = 0;
  // The lines of short paragraphs by their text, at the counted width: a list of many short
  // entries holds the same few over and over, and laying each out would cost more than the rest
  // of counting it. For the rows "short lines, at the caret" of zentavo-bench-paste: the paste
  // took 0.9 s with it and 2.4 s without, the click that copies the lines into the pool 0.9 and
  // 2.7 s (3.7 and 6.9 s, 3.2 and 5.6 s in the second pair).
  QHash<QString, std::vector<WrappedLine>> shortLines_;
  // Whether the document is amid a change the list has not counted yet.
  bool changing_ = false;
  std::vector<WrappedLine> uncounted_;
  // The list whose text CopyText is putting in, while it does.
  const MemoView* copyingFrom_ = nullptr;
};
