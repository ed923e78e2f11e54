#include "ui/control_view.h"

#include <utility>
#include <variant>

#include "views/button_view.h"
#include "views/gauge_view.h"
#include "views/label_view.h"
#include "views/memo_view.h"
#include "views/progress_bar_view.h"

namespace {

// Makes the view of one kind of control; the logic's controls it shows are in state.
class ViewMaker {
 public:
  ViewMaker(const ControlDescription& control, FormState& state, ImageView::Picture picture,
            QWidget& form)
      : control_(control), state_(state), picture_(std::move(picture)), form_(form) {}

  QWidget* operator()(const PictureControl& picture) {
    auto* image = new ImageView(std::move(picture_), &form_);
    // A board picture performs the click of the logic's picture control it shows.
    TImage* clicked = picture.fieldOf  ? &state_.Field.at(*picture.fieldOf)
                      : picture.markOf ? &state_.Field_light.at(*picture.markOf)
                                       : nullptr;
    if (clicked) image->OnClick = [clicked] { clicked->Click(); };
    if (picture.handPointCursor) image->setCursor(Qt::PointingHandCursor);
    return image;
  }
  QWidget* operator()(const ProgressBarControl& bar) {
    return new ProgressBarView(state_.*bar.progressBar, &form_);
  }
  QWidget* operator()(const LabelControl& label) {
    auto* view = label.label ? new LabelView(state_.*label.label, label.background, &form_)
                             : new LabelView(label.caption, label.background, &form_);
    if (label.fontColor) view->SetFontColor(*label.fontColor);
    if (label.fontPixelHeight) {
      QFont labelFont = form_.font();
      labelFont.setPixelSize(*label.fontPixelHeight);
      view->setFont(labelFont);
    }
    return view;
  }
  QWidget* operator()(const GaugeControl& gauge) {
    return new GaugeView(state_.*gauge.gauge, &form_);
  }
  QWidget* operator()(const ButtonControl& button) {
    return new ButtonView(state_.*button.button, &form_);
  }
  QWidget* operator()(const MemoControl& memo) {
    QWidget* view = new MemoView(state_.*memo.memo, &form_);
    // Qt's own interface for a text edit reads its name from the widget.
    view->setAccessibleName(AccessibleName(control_));
    return view;
  }

 private:
  const ControlDescription& control_;
  FormState& state_;
  ImageView::Picture picture_;
  QWidget& form_;
};

}  // namespace

QWidget* MakeControlView(const ControlDescription& control, FormState& controls,
                         ImageView::Picture picture, QWidget& form) {
  QWidget* view = std::visit(ViewMaker(control, controls, std::move(picture), form), control.kind);
  view->setObjectName(QString::fromStdString(control.name));
  view->move(control.rect.topLeft());
  // Labels size themselves to their caption; every other control takes its rectangle.
  if (!control.As<LabelControl>()) view->resize(control.rect.size());
  return view;
}
