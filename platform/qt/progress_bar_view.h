#pragma once

#include <QProgressBar>
#include <memory>

#include "platform/progress_bar.h"

class QStyle;

// A progress bar on screen: shows a TProgressBar's range and position, drawn in blocks with
// no text, and follows its position for as long as the view lives.
class ProgressBarView final : public QProgressBar {
 public:
  ProgressBarView(TProgressBar& bar, QWidget* parent);
  ~ProgressBarView() override;
  ProgressBarView(const ProgressBarView&) = delete;
  ProgressBarView& operator=(const ProgressBarView&) = delete;

 private:
  TProgressBar& bar_;
  // Qt's "Windows" style, which draws the bar in separate blocks rather than smooth.
  std::unique_ptr<QStyle> blockStyle_;
};
