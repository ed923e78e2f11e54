#include "platform/memo.h"

#include <algorithm>
#include <cassert>
#include <utility>

void PlainMemoText::SetText(const std::string& text) {
  text_ = text;
  lineCount_ = 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
  ForgetCursor();
}

std::pair<std::size_t, std::size_t> PlainMemoText::Bounds(int i) const {
  assert(i >= 0 && i < LineCount());
  // The last line is found from the end, leaving the cursor where it is: entries are read in
  // order with a look at the last line (through TMemo::Count) before each.
  if (i == lineCount_ - 1 && i > cursor_.line) {
    const std::size_t lastBreak = text_.rfind('\n');
    return {lastBreak == std::string::npos ? 0 : lastBreak + 1, text_.size()};
  }
  if (i < cursor_.line) ForgetCursor();
  for (; cursor_.line < i; ++cursor_.line) cursor_.begin = text_.find('\n', cursor_.begin) + 1;
  const std::size_t end = std::min(text_.find('\n', cursor_.begin), text_.size());
  return {cursor_.begin, end};
}

std::string PlainMemoText::Line(int i) const {
  const auto [begin, end] = Bounds(i);
  return text_.substr(begin, end - begin);
}

void PlainMemoText::DeleteLine(int i) {
  const auto [begin, end] = Bounds(i);
  const bool hasBreak = end < text_.size();
  text_.erase(begin, end - begin + (hasBreak ? 1 : 0));
  if (hasBreak) --lineCount_;
  // Line i now starts where the removed one did, so the cursor at it stays valid.
}

TMemo::TMemo(const std::string& text) : text_(std::make_unique<PlainMemoText>()) {
  text_->SetText(text);
}

int TMemo::Count() const {
  const int lines = text_->LineCount();
  return text_->Line(lines - 1).empty() ? lines - 1 : lines;
}

std::string TMemo::Strings(int i) const {
  return text_->Line(i);
}

void TMemo::Delete(int i) {
  text_->DeleteLine(i);
}

void TMemo::SetStore(std::unique_ptr<MemoText> store) {
  store->SetText(text_->Text());
  text_ = std::move(store);
}
