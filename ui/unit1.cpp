#include "ui/unit1.h"

#include <QCoreApplication>
#include <qdrawutil.h>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QStyleHints>
#include <QWindow>
#include <stdexcept>
#include <utility>

#include "assets/pictures.h"
#include "platform/qt/button_view.h"
#include "platform/qt/error_box.h"
#include "platform/qt/gauge_view.h"
#include "platform/qt/image_view.h"
#include "platform/qt/label_view.h"
#include "platform/qt/memo_view.h"
#include "platform/qt/progress_bar_view.h"
#include "ui/form_description.h"
#include "ui/form_pictures.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TimerScheduler& scheduler, RandomSource::Clock clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      platformCursorFlashTime_(QGuiApplication::styleHints()->cursorFlashTime()),
      logic_(scheduler, std::move(clock)),
      windowSettings_(*this, kFormPosition, kFormClientSize) {
  setWindowTitle(kFormCaption);
  setWindowIcon(QIcon(QPixmap::fromImage(WindowIconPicture())));
  QFont font;
  font.setFamilies(kFormFontFamilies);
  font.setPixelSize(kFormFontPixelHeight);
  setFont(font);
  CreateControls();
}

TForm1::ControlReaper::~ControlReaper() {
  for (TImage& mark : form->logic_.controls.Field_light) mark.OnChange = nullptr;
  qDeleteAll(form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  QGuiApplication::styleHints()->setCursorFlashTime(form->platformCursorFlashTime_);
}

QWidget* TForm1::CreateControl(std::size_t index) {
  const ControlDescription& control = FormDescription()[index];
  FormControls& controls = logic_.controls;
  switch (control.kind) {
    case ControlKind::kPicture: {
      auto* image = new ImageView(std::move(pictures_.at(index)), this);
      if (control.onClick == Handler::kPredictionClick) {
        image->OnClick = [this] { logic_.cycle.PredictionClick(); };
      } else if (control.onClick == Handler::kWinClickClick) {
        image->OnClick = [this] { logic_.tally.WinClickClick(); };
      }
      if (control.handPointCursor) image->setCursor(Qt::PointingHandCursor);
      return image;
    }
    case ControlKind::kProgressBar:
      return new ProgressBarView(controls.*control.progressBar, this);
    case ControlKind::kLabel: {
      auto* label = control.label ? new LabelView(controls.*control.label, control.background, this)
                                  : new LabelView(control.caption, control.background, this);
      if (control.fontColor) label->SetFontColor(*control.fontColor);
      if (control.fontPixelHeight) {
        QFont labelFont = font();
        labelFont.setPixelSize(*control.fontPixelHeight);
        label->setFont(labelFont);
      }
      return label;
    }
    case ControlKind::kGauge:
      return new GaugeView(controls.*control.gauge, this);
    case ControlKind::kButton:
      return new ButtonView(controls.*control.button, this);
    case ControlKind::kMemo:
      return new MemoView(controls.*control.memo, this);
  }
  throw std::logic_error("unknown control kind");
}

namespace {

// Creates the view of control as a child of the form, in its place.
void Place(QWidget* view, const ControlDescription& control) {
  view->setObjectName(QString::fromStdString(control.name));
  view->move(control.rect.topLeft());
  // Labels size themselves to their caption; every other control takes its rectangle.
  if (control.kind != ControlKind::kLabel) view->resize(control.rect.size());
}

// Whether key or input method event type brings input for the focused control.
bool IsKeyboardInput(QEvent::Type type) {
  return type == QEvent::ShortcutOverride || type == QEvent::KeyPress ||
         type == QEvent::InputMethod;
}

}  // namespace

void TForm1::CreateControls() {
  // Starting the text system (fonts, shaping) is the larger part of the start-up time and
  // memory, and nothing in the designed client area shows text: only the controls outside it
  // measure and lay out text.
  const std::vector<ControlDescription>& form = FormDescription();
  const QRect client(QPoint(0, 0), kFormClientSize);
  firstOuterView_ = form.size();
  while (firstOuterView_ > 0 && !form[firstOuterView_ - 1].rect.intersects(client)) {
    --firstOuterView_;
  }
  pictures_.resize(form.size());
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    if (form[i].kind != ControlKind::kPicture) continue;
    // Looked up now, so that a picture missing from the program fails the construction.
    pictures_[i] = FormPicture(form[i].picture);
    if (form[i].markOf) DeferLitOverlay(i);
  }

  // The focus starts in the first control of the tab order, which has no view yet: until it
  // has, the form holds the focus in its place and takes input method text, so that a compose
  // sequence or an input method started before the view exists ends up in it (see event()).
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocus();
  UpdateCaretBlink();
}

void TForm1::DeferLitOverlay(std::size_t control) {
  const int number = *FormDescription()[control].markOf;
  litOverlays_.at(number).control = control;
  logic_.controls.Field_light.at(number).OnChange = [this, number] { ShowLitOverlay(number); };
}

void TForm1::ShowLitOverlay(int number) {
  LitOverlay& overlay = litOverlays_.at(number);
  if (!overlay.view) {
    CreateClientAreaViews();
    overlay.view = CreateControl(overlay.control);
    Place(overlay.view, FormDescription()[overlay.control]);
    if (QWidget* above = ViewAbove(overlay.control)) overlay.view->stackUnder(above);
  }
  overlay.view->setVisible(logic_.controls.Field_light.at(number).Visible());
}

QWidget* TForm1::ViewAbove(std::size_t control) const {
  const std::vector<ControlDescription>& form = FormDescription();
  for (std::size_t above = control + 1; above < form.size(); ++above) {
    if (auto* view = findChild<QWidget*>(QString::fromStdString(form[above].name),
                                         Qt::FindDirectChildrenOnly)) {
      return view;
    }
  }
  return nullptr;
}

void TForm1::CreateClientAreaViews() {
  if (clientAreaViewsCreated_) return;
  clientAreaViewsCreated_ = true;
  if (windowHandle()) windowHandle()->removeEventFilter(this);
  const std::vector<ControlDescription>& form = FormDescription();
  // These are the first views made (the lit overlays and the controls outside the client area
  // come after them), so made in description order they stack as described.
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    if (form[i].markOf) continue;
    QWidget* view = CreateControl(i);
    Place(view, form[i]);
    view->show();
  }
}

void TForm1::showEvent(QShowEvent* event) {
  // Input reaches the window's widgets through its window: watched there, the views are made
  // before the input is handed to whichever of them it is for.
  if (!clientAreaViewsCreated_ && windowHandle()) windowHandle()->installEventFilter(this);
  QWidget::showEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->isInputEvent()) {
    RunHandler([this] { CreateClientAreaViews(); });
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::CreateOuterViews() {
  if (outerViewsCreated_) return;
  CreateClientAreaViews();
  const std::vector<ControlDescription>& form = FormDescription();
  for (std::size_t i = firstOuterView_; i < form.size(); ++i) {
    QWidget* view = CreateControl(i);
    Place(view, form[i]);
    // A child made after its window was shown must be shown itself. Made last, it lies above
    // the controls made before it, as in the description.
    view->show();
    firstOuterView_ = i + 1;
  }
  outerViewsCreated_ = true;
  setAttribute(Qt::WA_InputMethodEnabled, false);
  const bool heldFocus = focusWidget() == this || !focusWidget();
  SetTabOrder();
  if (heldFocus) FirstInTabOrder()->setFocus();
  UpdateCaretBlink();
}

void TForm1::SetTabOrder() {
  QWidget* previous = nullptr;
  for (const std::string& name : TabOrder()) {
    QWidget* next = findChild<QWidget*>(QString::fromStdString(name));
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
}

QWidget* TForm1::FirstInTabOrder() const {
  return findChild<QWidget*>(QString::fromStdString(TabOrder().front()));
}

bool TForm1::event(QEvent* event) {
  // The first key or input method text while the form holds the focus for the control that
  // has no view yet: the view is created, takes the focus, and gets the event as if it had
  // had the focus all along.
  if (!outerViewsCreated_ && IsKeyboardInput(event->type()) && focusWidget() == this) {
    CreateOuterViews();
    return QCoreApplication::sendEvent(focusWidget(), event);
  }
  return QWidget::event(event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  // A client area beyond the designed size shows controls that had no view.
  if (width() > kFormClientSize.width() || height() > kFormClientSize.height()) {
    CreateOuterViews();
  }
  UpdateCaretBlink();
  QWidget::resizeEvent(event);
}

void TForm1::UpdateCaretBlink() {
  bool listOnScreen = false;
  for (const ControlDescription& control : FormDescription()) {
    if (control.kind == ControlKind::kMemo && control.rect.intersects(rect())) listOnScreen = true;
  }
  QGuiApplication::styleHints()->setCursorFlashTime(listOnScreen ? platformCursorFlashTime_ : 0);
}

void TForm1::ShowIn(StartState state) {
  if (state == StartState::kMaximized) CreateOuterViews();
  windowSettings_.ShowIn(state);
}

void TForm1::paintEvent(QPaintEvent*) {
  // The form's own background: black. Painted here rather than set in the palette, which
  // every child would inherit.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (clientAreaViewsCreated_) return;

  // The first frame: the client area's controls drawn as their views draw them, in stacking
  // order, each clipped to its control. The views follow once the frame is out.
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const std::vector<ControlDescription>& form = FormDescription();
  for (std::size_t i = 0; i < firstOuterView_; ++i) {
    painter.setClipRect(form[i].rect);
    if (form[i].kind == ControlKind::kProgressBar) {
      // An empty bar in the Windows look (see ProgressBarView): a sunken panel one pixel deep.
      // Its position moves only in a prediction, which input starts, and input makes the
      // views first.
      qDrawShadePanel(&painter, form[i].rect, palette(), true, 1,
                      &palette().brush(QPalette::Window));
      continue;
    }
    if (form[i].markOf || !pictures_[i]) continue;
    try {
      painter.drawImage(form[i].rect.topLeft(), pictures_[i](devicePixelRatioF()));
    } catch (...) {
      // Reported once, after the paint, as the view would; the view then shows nothing.
      pictures_[i] = nullptr;
      QMetaObject::invokeMethod(
          this, [error = std::current_exception()] { ShowErrorBox(error); }, Qt::QueuedConnection);
    }
  }
  QMetaObject::invokeMethod(
      this, [this] { RunHandler([this] { CreateClientAreaViews(); }); }, Qt::QueuedConnection);
}
