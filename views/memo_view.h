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
// What is done here, and in MemoLayout and LineWrap, only to save time says what it spares and
// names the rows of zentavo-bench-paste that show it; the README's "Benchmarks" gives what those
// rows took with each measure and without it.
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
  // the change, which lays out the last paragraph, however long: a click copies each list into a
  // pool, and a long last line would be laid out again in every pool. (The row "click (lists
  // into pools)" of zentavo-bench-paste, with the long line after the list's entries.)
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
  // it holds them for the same paragraph and wraps alike; empty otherwise. A click copies each
  // list into a pool that wraps as it does, so the lines are already known, and laying a long
  // line out again in every pool would repeat the same work once per pool. (The row "click
  // (lists into pools)" of zentavo-bench-paste with a long line.)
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
  // of counting it. (The paste and the click in the rows "short lines, at the caret" of
  // zentavo-bench-paste.)
  QHash<QString, std::vector<WrappedLine>> shortLines_;
  // Whether the document is amid a change the list has not counted yet.
  bool changing_ = false;
  std::vector<WrappedLine> uncounted_;
  // The list whose text CopyText is putting in, while it does.
  const MemoView* copyingFrom_ = nullptr;
};
