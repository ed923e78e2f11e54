#include "views/progress_bar_view.h"

#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <stdexcept>

ProgressBarView::ProgressBarView(TProgressBar& bar, QWidget* parent)
    : QProgressBar(parent), bar_(bar), windowsStyle_(QStyleFactory::create("Windows")) {
  if (!windowsStyle_) throw std::runtime_error("Qt's Windows style is missing");
  setStyle(windowsStyle_.get());
  setTextVisible(false);
  setRange(bar_.Min(), bar_.Max());
  setValue(bar_.Position());
  bar_.OnChange = [this] { setValue(bar_.Position()); };
}

ProgressBarView::~ProgressBarView() {
  bar_.OnChange = nullptr;
  // The widget must not be left with a style that is about to be deleted.
  setStyle(nullptr);
}

void ProgressBarView::paintEvent(QPaintEvent*) {
  // The style's own bar contents are one smooth fill; the blocks are drawn one by one with
  // its chunk primitive instead, over the part of the groove that the position fills. The
  // last block is drawn whole, as far as the groove reaches.
  QStylePainter painter(this);
  QStyleOptionProgressBar option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_ProgressBarGroove, option);
  const QRect contents = style()->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
  const int span = maximum() - minimum();
  if (span <= 0 || contents.isEmpty()) return;
  const int filled = static_cast<int>(qint64{value() - minimum()} * contents.width() / span);
  const int chunk =
      std::max(1, style()->pixelMetric(QStyle::PM_ProgressBarChunkWidth, &option, this));
  painter.setClipRect(contents);
  // Qt's Windows palette gives an inactive window's highlight the window's own colour, which
  // would leave the bar looking empty whenever another window is active: the blocks keep the
  // active highlight.
  QStyleOptionProgressBar block = option;
  if (block.palette.currentColorGroup() == QPalette::Inactive) {
    block.palette.setCurrentColorGroup(QPalette::Active);
  }
  for (int x = 0; x < filled; x += chunk) {
    block.rect = QRect(contents.x() + x, contents.y(), chunk, contents.height());
    painter.drawPrimitive(QStyle::PE_IndicatorProgressChunk, block);
  }
}
