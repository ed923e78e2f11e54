#include "ui/unit1.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <stdexcept>
#include <utility>

#include "assets/pictures.h"
#include "platform/qt/button_view.h"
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
      logic_(scheduler, std::move(clock)) {
  setWindowTitle(kFormCaption);
  setWindowIcon(QIcon(IconPath()));
  QFont font;
  font.setFamilies(kFormFontFamilies);
  font.setPixelSize(kFormFontPixelHeight);
  setFont(font);
  move(kFormPosition);
  setFixedSize(kFormClientSize);
  CreateControls();
}

TForm1::ControlReaper::~ControlReaper() {
  qDeleteAll(form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QWidget* TForm1::CreateControl(const ControlDescription& control) {
  FormControls& controls = logic_.controls;
  switch (control.kind) {
    case ControlKind::kPicture: {
      auto* image = control.markOf ? new ImageView(FormPicture(control.picture),
                                                   controls.Field_light.at(*control.markOf), this)
                                   : new ImageView(FormPicture(control.picture), this);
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

void TForm1::CreateControls() {
  for (const ControlDescription& control : FormDescription()) {
    QWidget* view = CreateControl(control);
    view->setObjectName(QString::fromStdString(control.name));
    view->move(control.rect.topLeft());
    // Labels size themselves to their caption; every other control takes its rectangle.
    if (control.kind != ControlKind::kLabel) view->resize(control.rect.size());
  }

  QWidget* previous = nullptr;
  for (const std::string& name : TabOrder()) {
    QWidget* next = findChild<QWidget*>(QString::fromStdString(name));
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
  // The focus starts in the first control of the tab order, with the caret at its start.
  findChild<QWidget*>(QString::fromStdString(TabOrder().front()))->setFocus();
}

void TForm1::ShowIn(StartState state) {
  switch (state) {
    case StartState::kNormal:
      show();
      break;
    case StartState::kMaximized:
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      showMaximized();
      break;
    case StartState::kMinimized:
      setAttribute(Qt::WA_ShowWithoutActivating);
      showMinimized();
      break;
  }
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A window that opened maximised and is now restored is fixed at its designed size and
  // place again; with the minimum and the maximum size equal, the window manager offers
  // neither maximising nor resizing. The window manager may restore it elsewhere, since it was
  // never shown at its place.
  if (event->type() == QEvent::WindowStateChange && windowState() == Qt::WindowNoState &&
      maximumSize() != kFormClientSize) {
    setFixedSize(kFormClientSize);
    placeChecks_ = kPlaceChecks;
    PlaceFrame();
  }
}

// Puts the frame's top-left corner at kFormPosition, by the client's position and the frame's
// extents as the window system reports them. The extents change with the restore (the
// maximised frame has no border) and reach the program some time after it, so the place is
// checked again every 100 ms for two seconds.
void TForm1::PlaceFrame() {
  if (placeChecks_-- <= 0 || windowState() != Qt::WindowNoState) return;
  const QMargins frame = windowHandle()->frameMargins();
  const QPoint client = kFormPosition + QPoint(frame.left(), frame.top());
  if (windowHandle()->position() != client) windowHandle()->setPosition(client);
  QTimer::singleShot(100, this, &TForm1::PlaceFrame);
}

void TForm1::paintEvent(QPaintEvent*) {
  // The form's own background: black. Painted here rather than set in the palette, which
  // every child would inherit.
  QPainter(this).fillRect(rect(), Qt::black);
}
