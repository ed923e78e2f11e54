#include "controls/memo.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>
#include <utility>

void MemoText::VisitLines(const std::function<void(std::string_view)>& visit) const {
  for (int i = 0; i < LineCount(); ++i) visit(Line(i));
}

void PlainMemoText::SetText(std::string text) {
  const auto breaks = std::count(text.begin(), text.end(), '\n');
  // Lines are numbered with int, as the entries of a list are.
  if (breaks >= std::numeric_limits<int>::max()) {
    throw std::length_error("a list cannot hold more than 2147483647 lines");
  }
  text_ = std::move(text);
  lineCount_ = 1 + static_cast<int>(breaks);
  const std::size_t lastBreak = text_.rfind('\n');
  lastBegin_ = lastBreak == std::string::npos ? 0 : lastBreak + 1;
  cursor_ = {0, 0};
}

std::pair<std::size_t, std::size_t> PlainMemoText::Bounds(int i) const {
  assert(i >= 0 && i < LineCount());
  // The last line is known, leaving the cursor where it is: entries are read in order with a
  // look at the last line (through TMemo::Count) before each.
  if (i == lineCount_ - 1) return {lastBegin_, text_.size()};
  if (i < cursor_.line) cursor_ = {0, 0};
  for (; cursor_.line < i; ++cursor_.line) cursor_.begin = text_.find('\n', cursor_.begin) + 1;
  return {cursor_.begin, text_.find('\n', cursor_.begin)};
}

std::string PlainMemoText::Line(int i) const {
  const auto [begin, end] = Bounds(i);
  return text_.substr(begin, end - begin);
}

void PlainMemoText::DeleteLine(int i) {
  const auto [begin, end] = Bounds(i);
  if (i == lineCount_ - 1) {
    text_.erase(begin);
    return;
  }
  const std::size_t removed = end + 1 - begin;
  text_.erase(begin, removed);
  --lineCount_;
  lastBegin_ = i == lineCount_ - 1 ? begin : lastBegin_ - removed;
  // Line i now starts where the removed one did, so the cursor at or before it stays valid.
}

void PlainMemoText::VisitLines(const std::function<void(std::string_view)>& visit) const {
  const std::string_view text = text_;
  for (int i = 0; i < lineCount_; ++i) {
    const auto [begin, end] = Bounds(i);
    visit(text.substr(begin, end - begin));
  }
}

TMemo::TMemo(std::string text) : text_(std::make_unique<PlainMemoText>()) {
  text_->SetText(std::move(text));
}

int TMemo::Count() const {
  const int lines = text_->LineCount();
  return text_->LastLineEmpty() ? lines - 1 : lines;
}

std::string TMemo::Strings(int i) const {
  return text_->Line(i);
}

void TMemo::Delete(int i) {
  text_->DeleteLine(i);
}

void TMemo::VisitEntries(const std::function<void(std::string_view)>& visit) const {
  const int count = Count();
  text_->VisitLines([&, i = 0](std::string_view line) mutable {
    if (i++ < count) visit(line);
  });
}

void TMemo::SetStore(std::unique_ptr<MemoText> store) {
  store->SetText(text_->Text());
  text_ = std::move(store);
}
