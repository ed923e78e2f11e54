#pragma once

#include <QPlainTextDocumentLayout>
#include <functional>

// The document layout of a list. Qt's own lays a paragraph out again as soon as an edit changes
// it, shown or not, and the whole of it: a list whose long wrapped paragraph loses a line on
// every draw would pay that each time. This one lays out an edited paragraph only when it is
// next painted or measured, and lets the list count its lines first, so that the document's
// size is right when it is announced.
class MemoLayout final : public QPlainTextDocumentLayout {
 public:
  // counted is called after every change of the document, with the change (as
  // QTextDocument::contentsChange gives it), before the layout announces a new size.
  MemoLayout(QTextDocument* document, std::function<void(int, int, int)> counted);
  // No more calls of counted from now on.
  void StopCounting() { counted_ = nullptr; }

 protected:
  void documentChanged(int from, int removed, int added) override;

 private:
  std::function<void(int, int, int)> counted_;
  int blockCount_ = -1;
};
