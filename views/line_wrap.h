#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>
#include <functional>
#include <vector>

// [begin, end) of a displayed line of a paragraph, relative to the paragraph's start, without
// the line separator (U+2028) that may end it.
struct WrappedLine {
  int begin;
  int end;
  bool operator==(const WrappedLine&) const = default;
};

// The lines Qt's line breaker makes of a paragraph with a font, text options and a width: those
// of one QTextLayout of the whole paragraph, found a bounded piece of the text at a time.
//
// Breaking greedily from a line start over the same text gives the same lines, so a piece laid
// out on its own from a line start gives the paragraph's lines, except near the piece's end,
// where a word cut short could fit where the whole one does not; the next piece starts at a
// line start before that. This bounds what Qt's breaker costs on a word wider than a line (it
// looks for the word's end on every line, a cost in the square of the word's length, which
// pieces make linear), and it lets an edit be followed by laying out only the lines it changed:
// from a line before the edit until a new line start meets an old one past the edit, after which
// the old lines hold. (The paste and the longest later draw with "one long word, at the caret" in
// zentavo-bench-paste, and the longest later draw with "a line of words, at the caret".)
class LineWrap {
 public:
  // option's wrap mode applies; width is the width lines wrap at, in pixels.
  LineWrap(const QFont& font, const QTextOption& option, qreal width);

  // The lines of paragraph, at least one.
  std::vector<WrappedLine> Lines(const QString& paragraph) const;
  // Brings lines, the lines of a paragraph, up to date after an edit that replaced removed
  // characters at position by added ones; paragraph is the text after the edit.
  void Update(std::vector<WrappedLine>& lines, const QString& paragraph, int position, int removed,
              int added) const;

 private:
  // Appends to starts, the first line starts of paragraph (at least 0), the line starts that
  // follow, until resumes(start) accepts one (which is not appended) or the paragraph ends.
  // Returns the accepted start, or -1. piece is the number of characters laid out first.
  int Walk(const QString& paragraph, int piece, const std::function<bool(int)>& resumes,
           std::vector<int>& starts) const;
  // The line starts of paragraph[from, to) laid out as a text of its own with option, as
  // offsets in paragraph.
  std::vector<int> PieceStarts(const QString& paragraph, const QTextOption& option, int from,
                               int to) const;
  // Appends the lines that begin at [begin, end) to lines, the last one ending at last.
  static void AppendLines(const QString& paragraph, std::vector<int>::const_iterator begin,
                          std::vector<int>::const_iterator end, int last,
                          std::vector<WrappedLine>& lines);

  QFont font_;
  QTextOption option_;
  qreal width_;
};
