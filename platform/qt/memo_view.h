#pragma once

#include <QPlainTextEdit>
#include <vector>

#include "platform/memo.h"

// A multi-line list on screen: an editable QPlainTextEdit that holds the text of a TMemo.
// Return breaks a line, Tab moves the focus on, and lines wrap at the control's width (at a
// word boundary where there is one). The logic sees the lines as the control displays them,
// so a wrapped line is several lines. Text from outside (paste, a middle click's primary
// selection, a drop) goes in as plain text only.
class MemoView final : public QPlainTextEdit {
 public:
  // Takes over memo's text for as long as the view lives; memo gets it back when the view goes.
  MemoView(TMemo& memo, QWidget* parent);
  ~MemoView() override;
  MemoView(const MemoView&) = delete;
  MemoView& operator=(const MemoView&) = delete;

  // [begin, end) of each displayed line as positions in the document, without its line break.
  struct LineSpan {
    int begin;
    int end;
  };
  std::vector<LineSpan> DisplayedLines() const;

 protected:
  // Data with plain text inserts that text; data without any (an image, a list of files or
  // links alone, nothing at all) inserts nothing, and a drag of it is refused.
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  TMemo& memo_;
};
