#include "views/line_wrap.h"

#include <QTextLayout>
#include <algorithm>

namespace {

// A piece holds about this many lines: enough that laying out a piece, which has a cost of its
// own, is shared by many lines, and few enough that a word wider than a line costs little to
// break, since Qt looks for the word's end on each line.
constexpr int kLinesPerPiece = 32;
// The fewest characters a piece holds.
constexpr int kMinPiece = 64;
// Line starts this near a piece's end are not trusted: a start depends on the text after it
// (whether the next word fits the line before), which the piece may have cut short.
constexpr int kUntrustedAtEnd = 2;
// The text before a line start can change how that line is broken: how the first letter of a
// joined script is shaped, whether a break may follow spaces after a quote, a bracket or a
// number. A piece begins at least this many lines and this many characters other than white
// space before the line start it goes on from, and further back when its lines there differ from
// the paragraph's.
constexpr std::size_t kContextLines = 1;
constexpr int kContextCharacters = 8;
// Lines laid out again before the line an edit begins in. The line before it may now take the
// start of the edited text (a new break opportunity lets it fit); the one before that may then
// take the start of that line when it had no break opportunity of its own. No line before them
// can: what they would take is wider than a line.
constexpr int kLinesBeforeEdit = 2;

// The start of the text before at that can change how a line beginning at at is broken.
int ContextBegin(const QString& paragraph, int at) {
  for (int letters = 0; at > 0 && letters < kContextCharacters; --at) {
    if (!paragraph.at(at - 1).isSpace()) ++letters;
  }
  return at;
}

}  // namespace

LineWrap::LineWrap(const QFont& font, const QTextOption& option, qreal width)
    : font_(font), option_(option), width_(width) {}

std::vector<WrappedLine> LineWrap::Lines(const QString& paragraph) const {
  std::vector<int> starts{0};
  Walk(
      paragraph, kMinPiece * 4, [](int) { return false; }, starts);
  std::vector<WrappedLine> lines;
  AppendLines(paragraph, starts.begin(), starts.end(), static_cast<int>(paragraph.size()), lines);
  return lines;
}

void LineWrap::Update(std::vector<WrappedLine>& lines, const QString& paragraph, int position,
                      int removed, int added) const {
  const int delta = added - removed;
  // The line the edit begins in, and the first line laid out again.
  const auto edited =
      std::upper_bound(lines.begin() + 1, lines.end(), position,
                       [](int at, const WrappedLine& line) { return at < line.begin; }) -
      1;
  const auto first = edited - std::min<std::ptrdiff_t>(kLinesBeforeEdit, edited - lines.begin());
  // An old line start past the edit where a new one falls, with the text before it unchanged
  // as far as it matters: from there on the lines are the old ones moved by delta.
  auto kept = lines.end();
  const auto resumes = [&](int start) {
    if (ContextBegin(paragraph, start) < position + added) return false;
    kept = std::lower_bound(edited, lines.end(), start - delta,
                            [](const WrappedLine& line, int at) { return line.begin < at; });
    return kept != lines.end() && kept->begin == start - delta;
  };
  std::vector<int> starts;
  starts.reserve(static_cast<std::size_t>(first - lines.begin()) + 1);
  for (auto line = lines.begin(); line <= first; ++line) starts.push_back(line->begin);
  const int perLine = (lines.back().end - lines.front().begin) / static_cast<int>(lines.size()) + 1;
  const int resumed =
      Walk(paragraph, std::max(kMinPiece, kLinesPerPiece * perLine), resumes, starts);

  std::vector<WrappedLine> changed;
  const auto firstIndex = first - lines.begin();
  AppendLines(paragraph, starts.begin() + firstIndex, starts.end(),
              resumed >= 0 ? resumed : static_cast<int>(paragraph.size()), changed);
  if (resumed < 0) kept = lines.end();
  for (auto line = kept; line != lines.end(); ++line) {
    line->begin += delta;
    line->end += delta;
  }
  const auto at = lines.erase(first, kept);
  lines.insert(at, changed.begin(), changed.end());
}

int LineWrap::Walk(const QString& paragraph, int piece, const std::function<bool(int)>& resumes,
                   std::vector<int>& starts) const {
  const int length = static_cast<int>(paragraph.size());
  // A paragraph's direction follows its first strong character, which a piece may lack.
  QTextOption option = option_;
  if (option.textDirection() == Qt::LayoutDirectionAuto) {
    option.setTextDirection(paragraph.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  }
  std::size_t context = kContextLines;
  for (;;) {
    // The piece goes on from the last known start, the anchor, but begins some lines before
    // it, so that what precedes the anchor is there as in the paragraph.
    const int anchor = starts.back();
    const auto reach =
        std::upper_bound(starts.begin(), starts.end(), ContextBegin(paragraph, anchor)) - 1;
    const int from =
        std::min(*reach, starts[starts.size() - 1 - std::min(context, starts.size() - 1)]);
    const int to = std::min(length, anchor + piece);
    const std::vector<int> found = PieceStarts(paragraph, option, from, to);
    const auto at = std::find(found.begin(), found.end(), anchor);
    if (at == found.end()) {
      // The piece's first lines differ from the paragraph's and missed the anchor: begin it
      // further back. From the paragraph's start it has its very lines.
      if (from == 0) starts.resize(1);
      context *= 2;
      continue;
    }
    const bool whole = to == length;
    const auto trusted =
        whole ? found.end()
              : found.end() - std::min<std::ptrdiff_t>(kUntrustedAtEnd, found.end() - at);
    for (auto start = at + 1; start < trusted; ++start) {
      if (resumes(*start)) return *start;
      starts.push_back(*start);
    }
    if (whole) return -1;
    if (trusted - at > 1) {
      piece = std::max(kMinPiece, kLinesPerPiece * (starts.back() - anchor) /
                                      static_cast<int>(trusted - at - 1));
      context = kContextLines;
    } else {
      // No line start after the anchor is trusted: lay out a longer piece.
      piece *= 2;
    }
  }
}

std::vector<int> LineWrap::PieceStarts(const QString& paragraph, const QTextOption& option,
                                       int from, int to) const {
  QTextLayout layout(paragraph.mid(from, to - from), font_);
  layout.setTextOption(option);
  layout.beginLayout();
  std::vector<int> starts;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width_);
    starts.push_back(from + line.textStart());
  }
  layout.endLayout();
  return starts;
}

void LineWrap::AppendLines(const QString& paragraph, std::vector<int>::const_iterator begin,
                           std::vector<int>::const_iterator end, int last,
                           std::vector<WrappedLine>& lines) {
  for (auto start = begin; start != end; ++start) {
    int stop = start + 1 != end ? start[1] : last;
    // A line that ends in a line separator (Shift+Return, or pasted) ends before it: the
    // separator is its break, as a paragraph's end is.
    if (stop > *start && paragraph.at(stop - 1) == QChar::LineSeparator) --stop;
    lines.push_back({*start, stop});
  }
}
