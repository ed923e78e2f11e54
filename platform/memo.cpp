#include "platform/memo.h"

#include <algorithm>
#include <cassert>
#include <utility>

int PlainMemoText::LineCount() const {
  return 1 + static_cast<int>(std::count(text_.begin(), text_.end(), '\n'));
}

std::pair<std::size_t, std::size_t> PlainMemoText::Bounds(int i) const {
  assert(i >= 0 && i < LineCount());
  std::size_t begin = 0;
  for (int line = 0; line < i; ++line) begin = text_.find('\n', begin) + 1;
  const std::size_t end = std::min(text_.find('\n', begin), text_.size());
  return {begin, end};
}

std::string PlainMemoText::Line(int i) const {
  const auto [begin, end] = Bounds(i);
  return text_.substr(begin, end - begin);
}

void PlainMemoText::DeleteLine(int i) {
  const auto [begin, end] = Bounds(i);
  const bool hasBreak = end < text_.size();
  text_.erase(begin, end - begin + (hasBreak ? 1 : 0));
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
