#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The text behind a multi-line list, seen as the lines the list displays. A hard line break
// ends a line; a list that wraps long lines at its width shows more lines than breaks.
class MemoText {
 public:
  virtual ~MemoText() = default;

  virtual std::string Text() const = 0;
  // Replaces the whole text. Lines are separated by '\n'.
  virtual void SetText(std::string text) = 0;
  // Replaces the whole text with source's, as SetText(source.Text()) does. A store that knows
  // how source displays its lines may take them along rather than find them again.
  virtual void CopyFrom(const MemoText& source) { SetText(source.Text()); }
  // The number of displayed lines, at least 1: an empty text is one empty line, and a
  // text that ends in a line break has an empty last line.
  virtual int LineCount() const = 0;
  // The characters of displayed line i, 0 <= i < LineCount(), without its line break.
  virtual std::string Line(int i) const = 0;
  // Whether the last displayed line has no characters.
  virtual bool LastLineEmpty() const { return Line(LineCount() - 1).empty(); }
  // Removes displayed line i, 0 <= i < LineCount(): everything from its first character up
  // to the first character of line i + 1, so with its line break. The last line has no line
  // after it: its characters are removed and the break before it stays.
  virtual void DeleteLine(int i) = 0;
  // Calls visit with every displayed line, in order. The view passed to visit is valid only
  // during the call.
  virtual void VisitLines(const std::function<void(std::string_view)>& visit) const;
};

// Line text that breaks only at '\n': the list as the logic sees it without a window.
// Every operation costs time in proportion to the text at most, whatever its shape, and the
// store holds the text alone. Lines are found from a remembered line: reading them in order
// costs one pass over the text in all. The start of the last line is kept, so the count of
// entries costs nothing.
class PlainMemoText final : public MemoText {
 public:
  std::string Text() const override { return text_; }
  void SetText(std::string text) override;
  int LineCount() const override { return lineCount_; }
  std::string Line(int i) const override;
  bool LastLineEmpty() const override { return lastBegin_ == text_.size(); }
  void DeleteLine(int i) override;
  void VisitLines(const std::function<void(std::string_view)>& visit) const override;

 private:
  // [begin, end) of line i in text_, without its line break.
  std::pair<std::size_t, std::size_t> Bounds(int i) const;

  std::string text_;
  int lineCount_ = 1;
  // The offset of the first character of the last line.
  std::size_t lastBegin_ = 0;
  // A line of text_ and the offset of its first character; line 0 starts at 0.
  struct Cursor {
    int line;
    std::size_t begin;
  };
  mutable Cursor cursor_{0, 0};
};

// A multi-line list of entries. Its entries are its displayed lines, less the last one when
// that is empty: "a\nb" and "a\nb\n" both hold two entries, "" holds none, and an empty
// line anywhere else is an entry of its own.
class TMemo {
 public:
  explicit TMemo(std::string text = {});

  std::string Text() const { return text_->Text(); }
  void SetText(std::string text) { text_->SetText(std::move(text)); }
  // Replaces the text with source's, as SetText(source.Text()) does.
  void CopyFrom(const TMemo& source) { text_->CopyFrom(*source.text_); }

  int Count() const;
  // Entry i, 0 <= i < Count(); the empty last line (i == Count()) reads as "".
  std::string Strings(int i) const;
  // Removes entry i, 0 <= i <= Count(), as MemoText::DeleteLine does.
  void Delete(int i);
  // Calls visit with every entry in order, without copying them.
  void VisitEntries(const std::function<void(std::string_view)>& visit) const;

  // Moves the text to another store, such as a text control on screen, which keeps it from
  // then on. The store's current text is replaced by this list's.
  void SetStore(std::unique_ptr<MemoText> store);

 private:
  std::unique_ptr<MemoText> text_;
};
