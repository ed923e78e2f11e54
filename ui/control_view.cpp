#include "ui/control_view.h"

#include <stdexcept>
#include <utility>

#include "views/button_view.h"
#include "views/gauge_view.h"
#include "views/label_view.h"
#include "views/memo_view.h"
#include "views/progress_bar_view.h"

namespace {

// The logic's picture control that a board picture shows, if it is one.
TImage* PictureControl(const ControlDescription& control, FormState& controls) {
  if (control.fieldOf) return &controls.Field.at(*control.fieldOf);
  if (control.markOf) return &controls.Field_light.at(*control.markOf);
  return nullptr;
}

QWidget* MakePictureView(const ControlDescription& control, FormState& controls,
                         ImageView::Picture picture, QWidget& form) {
  auto* image = new ImageView(std::move(picture), &form);
  if (TImage* clicked = PictureControl(control, controls)) {
    image->OnClick = [clicked] { clicked->Click(); };
  }
  if (control.handPointCursor) image->setCursor(Qt::PointingHandCursor);
  return image;
}

QWidget* MakeLabelView(const ControlDescription& control, FormState& controls, QWidget& form) {
  auto* label = control.label ? new LabelView(controls.*control.label, control.background, &form)
                              : new LabelView(control.caption, control.background, &form);
  if (control.fontColor) label->SetFontColor(*control.fontColor);
  if (control.fontPixelHeight) {
    QFont labelFont = form.font();
    labelFont.setPixelSize(*control.fontPixelHeight);
    label->setFont(labelFont);
  }
  return label;
}

QWidget* MakeView(const ControlDescription& control, FormState& controls,
                  ImageView::Picture picture, QWidget& form) {
  switch (control.kind) {
    case ControlKind::kPicture:
      return MakePictureView(control, controls, std::move(picture), form);
    case ControlKind::kProgressBar:
      return new ProgressBarView(controls.*control.progressBar, &form);
    case ControlKind::kLabel:
      return MakeLabelView(control, controls, form);
    case ControlKind::kGauge:
      return new GaugeView(controls.*control.gauge, &form);
    case ControlKind::kButton:
      return new ButtonView(controls.*control.button, &form);
    case ControlKind::kMemo: {
      QWidget* memo = new MemoView(controls.*control.memo, &form);
      // Qt's own interface for a text edit reads its name from the widget.
      memo->setAccessibleName(AccessibleName(control));
      return memo;
    }
  }
  throw std::logic_error("unknown control kind");
}

}  // namespace

QWidget* MakeControlView(const ControlDescription& control, FormState& controls,
                         ImageView::Picture picture, QWidget& form) {
  QWidget* view = MakeView(control, controls, std::move(picture), form);
  view->setObjectName(QString::fromStdString(control.name));
  view->move(control.rect.topLeft());
  // Labels size themselves to their caption; every other control takes its rectangle.
  if (control.kind != ControlKind::kLabel) view->resize(control.rect.size());
  return view;
}
