#include "ui/form_views.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QPainter>
#include <QWindow>
#include <stdexcept>
#include <utility>

#include "platform/qt/button_view.h"
#include "platform/qt/error_box.h"
#include "platform/qt/gauge_view.h"
#include "platform/qt/label_view.h"
#include "platform/qt/memo_view.h"
#include "platform/qt/progress_bar_view.h"
#include "ui/board_accessibility.h"
#include "ui/form_accessibility.h"
#include "ui/form_description.h"
#include "ui/form_pictures.h"

namespace {

// Puts the view of control in its place.
void Place(QWidget* view, const ControlDescription& control) {
  view->setObjectName(QString::fromStdString(control.name));
  view->move(control.rect.topLeft());
  // Labels size themselves to their caption; every other control takes its rectangle.
  if (control.kind != ControlKind::kLabel) view->resize(control.rect.size());
}

}  // namespace

FormViews::FormViews(QWidget& form, FormLogic& logic, std::function<void()> outerViewsCreated)
    : form_(form),
      logic_(logic),
      onOuterViewsCreated_(std::move(outerViewsCreated)),
      announcements_(form, logic, [&form](const QString& message) { Announce(form, message); }) {
  InstallFormAccessibility();
  // Starting the text system (fonts, shaping) is the larger part of the start-up time and
  // memory, and nothing in the designed client area shows text: only the controls outside it
  // measure and lay out text.
  const std::vector<ControlDescription>& description = FormDescription();
  const QRect client(QPoint(0, 0), kFormClientSize);
  firstOuterView_ = description.size();
  while (firstOuterView_ > 0 && !description[firstOuterView_ - 1].rect.intersects(client)) {
    --firstOuterView_;
  }
  pictures_.resize(description.size());
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    if (description[i].kind != ControlKind::kPicture) continue;
    // Looked up now, so that a picture missing from the program fails the construction.
    pictures_[i] = FormPicture(description[i].picture);
    if (const std::optional<int> number = description[i].markOf) {
      litOverlays_.at(*number).control = i;
      logic_.controls.Field_light.at(*number).OnChange = [this, n = *number] { ShowLitOverlay(n); };
    }
  }
  QAccessible::installActivationObserver(this);
}

FormViews::~FormViews() {
  QAccessible::removeActivationObserver(this);
  for (TImage& mark : logic_.controls.Field_light) mark.OnChange = nullptr;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  qDeleteAll(form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QWidget* FormViews::CreateView(std::size_t index) {
  const ControlDescription& control = FormDescription()[index];
  FormControls& controls = logic_.controls;
  QWidget* view = nullptr;
  switch (control.kind) {
    case ControlKind::kPicture: {
      auto* image = new ImageView(std::move(pictures_.at(index)), &form_);
      if (control.onClick == Handler::kPredictionClick) {
        image->OnClick = [this] { logic_.cycle.PredictionClick(); };
      } else if (control.onClick == Handler::kWinClickClick) {
        image->OnClick = [this, number = control.markOf] {
          announcements_.RecordHit(number, [this] { logic_.tally.WinClickClick(); });
        };
      }
      if (control.handPointCursor) image->setCursor(Qt::PointingHandCursor);
      view = image;
      break;
    }
    case ControlKind::kProgressBar:
      view = new ProgressBarView(controls.*control.progressBar, &form_);
      break;
    case ControlKind::kLabel: {
      auto* label = control.label
                        ? new LabelView(controls.*control.label, control.background, &form_)
                        : new LabelView(control.caption, control.background, &form_);
      if (control.fontColor) label->SetFontColor(*control.fontColor);
      if (control.fontPixelHeight) {
        QFont labelFont = form_.font();
        labelFont.setPixelSize(*control.fontPixelHeight);
        label->setFont(labelFont);
      }
      view = label;
      break;
    }
    case ControlKind::kGauge:
      view = new GaugeView(controls.*control.gauge, &form_);
      break;
    case ControlKind::kButton:
      view = new ButtonView(controls.*control.button, &form_);
      break;
    case ControlKind::kMemo:
      view = new MemoView(controls.*control.memo, &form_);
      // Qt's own interface for a text edit reads its name from the widget.
      view->setAccessibleName(control.accessibleName);
      break;
  }
  if (!view) throw std::logic_error("unknown control kind");
  Place(view, control);
  return view;
}

void FormViews::CreateClientAreaViews() {
  if (clientAreaViewsCreated_) return;
  clientAreaViewsCreated_ = true;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = nullptr;
  // These are the first views made (the lit overlays and the controls outside the client area
  // come after them), so made in description order they stack as described.
  const std::vector<ControlDescription>& description = FormDescription();
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    if (description[i].markOf) continue;
    // A child made after its window was shown must be shown itself.
    CreateView(i)->show();
  }
}

void FormViews::CreateOuterViews() {
  if (outerViewsCreated_) return;
  CreateClientAreaViews();
  const std::vector<ControlDescription>& description = FormDescription();
  // Made last, each lies above the controls made before it, as in the description.
  for (std::size_t i = firstOuterView_; i < description.size(); ++i) {
    CreateView(i)->show();
    firstOuterView_ = i + 1;
  }
  outerViewsCreated_ = true;
  SetTabOrder();
  onOuterViewsCreated_();
}

void FormViews::ShowLitOverlay(int number) {
  LitOverlay& overlay = litOverlays_.at(number);
  if (!overlay.view) {
    CreateClientAreaViews();
    overlay.view = CreateView(overlay.control);
    if (QWidget* above = ViewAbove(overlay.control)) overlay.view->stackUnder(above);
  }
  overlay.view->setVisible(logic_.controls.Field_light.at(number).Visible());
  NotifyLitChanged(form_, number);
}

QWidget* FormViews::ViewAbove(std::size_t control) const {
  const std::vector<ControlDescription>& description = FormDescription();
  for (std::size_t above = control + 1; above < description.size(); ++above) {
    if (auto* view = form_.findChild<QWidget*>(QString::fromStdString(description[above].name),
                                               Qt::FindDirectChildrenOnly)) {
      return view;
    }
  }
  return nullptr;
}

void FormViews::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const std::string& name : TabOrder()) {
    QWidget* next = form_.findChild<QWidget*>(QString::fromStdString(name));
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

QWidget* FormViews::FirstInTabOrder() const {
  return form_.findChild<QWidget*>(QString::fromStdString(TabOrder().front()));
}

void FormViews::WindowShown(QWindow* window) {
  // Asked once the window is on its way to the screen: the first question makes Qt set up its
  // accessibility bridge, which the window need not wait for. A client that the bridge finds
  // later is reported to accessibilityActiveChanged.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (QAccessible::isActive()) {
          RunHandler([this] { CreateOuterViews(); });
          announcements_.Follow();
        }
      },
      Qt::QueuedConnection);
  // Input reaches the window's widgets through its window: watched there, the views are made
  // before the input is handed to whichever of them it is for.
  if (clientAreaViewsCreated_ || !window || watchedWindow_ == window) return;
  watchedWindow_ = window;
  window->installEventFilter(this);
}

void FormViews::accessibilityActiveChanged(bool active) {
  if (!active) return;
  RunHandler([this] { CreateOuterViews(); });
  announcements_.Follow();
  // Qt tells the client of nothing until its bridge is up, right after this: the window's
  // activation and the focus that came before are told again then.
  QMetaObject::invokeMethod(
      this, [this] { announcements_.RepeatActivation(); }, Qt::QueuedConnection);
}

bool FormViews::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->isInputEvent()) {
    RunHandler([this] { CreateClientAreaViews(); });
  }
  return QObject::eventFilter(watched, event);
}

void FormViews::PaintFirstFrame(QPainter& painter) {
  if (clientAreaViewsCreated_) return;
  // The client area's controls drawn as their views draw them, in stacking order, each
  // clipped to its control. The views follow once the frame is out.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const std::vector<ControlDescription>& description = FormDescription();
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    const ControlDescription& control = description[i];
    painter.setClipRect(control.rect);
    if (control.kind == ControlKind::kProgressBar) {
      // An empty bar in the Windows look (see ProgressBarView): a sunken panel one pixel deep.
      // Its position moves only in a prediction, which input starts, and input makes the
      // views first.
      qDrawShadePanel(&painter, control.rect, form_.palette(), true, 1,
                      &form_.palette().brush(QPalette::Window));
      continue;
    }
    if (control.markOf || !pictures_[i]) continue;
    try {
      painter.drawImage(control.rect.topLeft(), pictures_[i](form_.devicePixelRatioF()));
    } catch (...) {
      // Reported once, after the paint, as the view would; the view then shows nothing.
      pictures_[i] = nullptr;
      QMetaObject::invokeMethod(
          &form_, [error = std::current_exception()] { ShowErrorBox(error); },
          Qt::QueuedConnection);
    }
  }
  QMetaObject::invokeMethod(
      this, [this] { RunHandler([this] { CreateClientAreaViews(); }); }, Qt::QueuedConnection);
}
