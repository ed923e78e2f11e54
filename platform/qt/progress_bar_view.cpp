#include "platform/qt/progress_bar_view.h"

#include <QStyle>
#include <QStyleFactory>
#include <stdexcept>

ProgressBarView::ProgressBarView(TProgressBar& bar, QWidget* parent)
    : QProgressBar(parent), bar_(bar), blockStyle_(QStyleFactory::create("Windows")) {
  if (!blockStyle_) throw std::runtime_error("Qt's Windows style is missing");
  setStyle(blockStyle_.get());
  setTextVisible(false);
  setRange(bar_.Min(), bar_.Max());
  setValue(bar_.Position());
  bar_.OnChange = [this] { setValue(bar_.Position()); };
}

ProgressBarView::~ProgressBarView() {
  bar_.OnChange = nullptr;
  // The style must outlive every use by this widget; hand the widget back its default first.
  setStyle(nullptr);
}
