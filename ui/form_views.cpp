#include "ui/form_views.h"

#include <QEvent>
#include <QWindow>
#include <utility>

#include "form/form_description.h"
#include "ui/client_area_drawing.h"
#include "ui/control_view.h"
#include "ui/form_pictures.h"
#include "views/error_box.h"

FormViews::FormViews(QWidget& form, FormLogic& logic, std::function<void()> outerViewsCreated)
    : form_(form), logic_(logic), onOuterViewsCreated_(std::move(outerViewsCreated)) {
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
    const PictureControl* picture = description[i].As<PictureControl>();
    if (!picture) continue;
    // Looked up now, so that a picture missing from the program fails the construction.
    pictures_[i] = FormPicture(picture->picture);
    if (const std::optional<int> number = picture->markOf) litOverlays_.at(*number).control = i;
  }
  StartDecoding();
}

FormViews::~FormViews() {
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  qDeleteAll(form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FormViews::StartDecoding() {
  // Decoding the pictures is most of the program's own work before its first frame, and the
  // window waits for the window manager to frame and map it before that frame anyway. The
  // copies share the pictures, which take one caller at a time (see FormPicture): whatever the
  // first frame or a view asks for before the decoding has got to it is decoded there.
  std::vector<ImageView::Picture> pictures;
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    if (pictures_[i] && !IsLitOverlay(i)) pictures.push_back(pictures_[i]);
  }
  decoding_ = std::make_unique<AheadDecoding>(std::move(pictures), form_.devicePixelRatioF());
}

bool FormViews::IsLitOverlay(std::size_t control) const {
  const PictureControl* picture = FormDescription()[control].As<PictureControl>();
  return picture && picture->markOf;
}

QWidget* FormViews::CreateView(std::size_t index) {
  return MakeControlView(FormDescription()[index], logic_.controls, std::move(pictures_.at(index)),
                         form_);
}

void FormViews::CreateClientAreaViews() {
  if (clientAreaViewsCreated_) return;
  clientAreaViewsCreated_ = true;
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  watchedWindow_ = nullptr;
  // These are the first views made (the lit overlays and the controls outside the client area
  // come after them), so made in description order they stack as described.
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    if (IsLitOverlay(i)) continue;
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

QWidget* FormViews::LitOverlayView(int number) {
  LitOverlay& overlay = litOverlays_.at(number);
  if (!overlay.view) {
    CreateClientAreaViews();
    overlay.view = CreateView(overlay.control);
    if (QWidget* above = ViewAbove(overlay.control)) overlay.view->stackUnder(above);
  }
  return overlay.view;
}

QWidget* FormViews::ViewAbove(std::size_t control) const {
  const std::vector<ControlDescription>& description = FormDescription();
  for (std::size_t above = control + 1; above < description.size(); ++above) {
    if (QWidget* view = ViewNamed(form_, description[above].name)) return view;
  }
  return nullptr;
}

void FormViews::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const std::string& name : TabOrder()) {
    QWidget* next = ViewNamed(form_, name);
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

QWidget* FormViews::FirstInTabOrder() const {
  return ViewNamed(form_, TabOrder().front());
}

void FormViews::WindowShown(QWindow* window) {
  // Input reaches the window's widgets through its window: watched there, the views are made
  // before the input is handed to whichever of them it is for.
  if (clientAreaViewsCreated_ || !window || watchedWindow_ == window) return;
  watchedWindow_ = window;
  window->installEventFilter(this);
}

bool FormViews::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->isInputEvent()) {
    RunHandler([this] { CreateClientAreaViews(); });
  }
  return QObject::eventFilter(watched, event);
}

void FormViews::PaintFirstFrame(QPainter& painter) {
  if (clientAreaViewsCreated_) return;
  DrawClientArea(painter, form_, pictures_, firstOuterView_);
  // The views follow once the frame is out.
  QMetaObject::invokeMethod(
      this, [this] { RunHandler([this] { CreateClientAreaViews(); }); }, Qt::QueuedConnection);
}
