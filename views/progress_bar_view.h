#pragma once

#include <QProgressBar>
#include <memory>

#include "controls/progress_bar.h"

class QStyle;

// A progress bar on screen: shows a TProgressBar's range and position and follows its
// position for as long as the view lives. Drawn in Qt's "Windows" style, in separate blocks
// rather than smooth, with no text.
class ProgressBarView final : public QProgressBar {
 public:
  ProgressBarView(TProgressBar& bar, QWidget* parent);
  ~ProgressBarView() override;
  ProgressBarView(const ProgressBarView&) = delete;
  ProgressBarView& operator=(const ProgressBarView&) = delete;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TProgressBar& bar_;
  std::unique_ptr<QStyle> windowsStyle_;
};
