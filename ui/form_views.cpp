#include "ui/form_views.h"

#include <QEvent>
#include <QWindow>
#include <utility>

#include "accessibility/form_accessibility.h"
#include "form/form_description.h"
#include "ui/client_area_drawing.h"
#include "ui/control_view.h"
#include "ui/form_pictures.h"
#include "views/error_box.h"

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
    }
  }
  QAccessible::installActivationObserver(this);
  StartDecoding();
}

FormViews::~FormViews() {
  QAccessible::removeActivationObserver(this);
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  qDeleteAll(form_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FormViews::StartDecoding() {
#if QT_CONFIG(thread)
  // Decoding the pictures is most of the program's own work before its first frame, and the
  // window waits for the window manager to frame and map it before that frame anyway. The
  // thread holds copies that share the pictures, which take one caller at a time (see
  // FormPicture): whatever the first frame or a view asks for before the thread has got to it
  // is decoded there. A picture that fails keeps its failure and reports it where it is
  // painted. A build without threads (the browser's) leaves the decoding to the first frame.
  std::vector<ImageView::Picture> pictures;
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    if (pictures_[i] && !FormDescription()[i].markOf) pictures.push_back(pictures_[i]);
  }
  decoding_ = std::jthread([pictures = std::move(pictures),
                            ratio = form_.devicePixelRatioF()](const std::stop_token& stop) {
    for (const ImageView::Picture& picture : pictures) {
      if (stop.stop_requested()) return;
      try {
        picture(ratio);
      } catch (...) {
      }
    }
  });
#endif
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
    RunHandler([this] {
      CreateClientAreaViews();
      FollowForPage();
    });
  }
  return QObject::eventFilter(watched, event);
}

void FormViews::PaintFirstFrame(QPainter& painter) {
  if (clientAreaViewsCreated_) return;
  DrawClientArea(painter, form_, pictures_, firstOuterView_);
  // The views follow once the frame is out.
  QMetaObject::invokeMethod(
      this,
      [this] {
        RunHandler([this] {
          CreateClientAreaViews();
          FollowForPage();
        });
      },
      Qt::QueuedConnection);
}

void FormViews::FollowForPage() {
  if (!AnnouncedToPage()) return;
  // The announcements call the controls by the names their views give them.
  CreateOuterViews();
  announcements_.Follow();
}
