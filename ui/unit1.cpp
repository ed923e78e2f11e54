#include "ui/unit1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QStyleHints>
#include <QWindow>
#include <utility>

#include "assets/pictures.h"
#include "form/form_description.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TimerScheduler& scheduler, RandomSource::Clock clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      platformCursorFlashTime_(QGuiApplication::styleHints()->cursorFlashTime()),
      logic_(scheduler, std::move(clock)),
      views_(*this, logic_, [this] { OuterViewsCreated(); }),
      screenReader_(*this, logic_, [this] { CreateOuterViews(); }),
      litNumbers_(*this, logic_.controls.Field_light,
                  [this](int n) { return views_.LitOverlayView(n); }),
      fixedWindow_(FixWindow(*this, kFormPosition, kFormClientSize)) {
  setWindowTitle(kFormCaption);
  setWindowIcon(QIcon(QPixmap::fromImage(WindowIconPicture())));
  QFont font;
  font.setFamilies(kFormFontFamilies);
  font.setPixelSize(kFormFontPixelHeight);
  setFont(font);

  // The focus starts in the first control of the tab order, which has no view yet: until it
  // has, the form holds the focus in its place and takes input method text, so that a compose
  // sequence or an input method started before the view exists ends up in it (see event()).
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocus();
  UpdateCaretBlink();
}

TForm1::~TForm1() {
  QGuiApplication::styleHints()->setCursorFlashTime(platformCursorFlashTime_);
}

namespace {

// Whether key or input method event type brings input for the focused control.
bool IsKeyboardInput(QEvent::Type type) {
  return type == QEvent::ShortcutOverride || type == QEvent::KeyPress ||
         type == QEvent::InputMethod;
}

}  // namespace

void TForm1::OuterViewsCreated() {
  setAttribute(Qt::WA_InputMethodEnabled, false);
  if (focusWidget() == this || !focusWidget()) views_.FirstInTabOrder()->setFocus();
  UpdateCaretBlink();
}

void TForm1::showEvent(QShowEvent* event) {
  views_.WindowShown(windowHandle());
  screenReader_.WindowShown();
  QWidget::showEvent(event);
}

bool TForm1::event(QEvent* event) {
  // The first key or input method text while the form holds the focus for the control that
  // has no view yet: the view is created, takes the focus, and gets the event as if it had
  // had the focus all along.
  if (!views_.OuterViewsCreated() && IsKeyboardInput(event->type()) && focusWidget() == this) {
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
    if (control.As<MemoControl>() && control.rect.intersects(rect())) listOnScreen = true;
  }
  QGuiApplication::styleHints()->setCursorFlashTime(listOnScreen ? platformCursorFlashTime_ : 0);
}

void TForm1::ShowIn(StartState state) {
  if (state == StartState::kMaximized) CreateOuterViews();
  fixedWindow_->ShowIn(state);
}

void TForm1::paintEvent(QPaintEvent*) {
  // The form's own background: black. Painted here rather than set in the palette, which
  // every child would inherit.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  views_.PaintFirstFrame(painter);
}
