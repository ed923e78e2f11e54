#include "ui/form_announcements.h"

#include <QAccessible>
#include <QMetaObject>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <utility>

FormAnnouncements::FormAnnouncements(QWidget& form, FormLogic& logic, Teller tell)
    : form_(form), logic_(logic), tell_(std::move(tell)) {}

FormAnnouncements::~FormAnnouncements() {
  for (auto& [handler, original] : wrapped_) *handler = std::move(original);
}

namespace {

void Run(const std::function<void()>& handler) {
  if (handler) handler();
}

}  // namespace

void FormAnnouncements::Wrap(std::function<void()>& handler, Around around) {
  wrapped_.emplace_back(&handler, handler);
  handler = [original = handler, around = std::move(around)] { around(original); };
}

void FormAnnouncements::Follow() {
  if (following_) return;
  following_ = true;
  FormControls& controls = logic_.controls;
  for (TTimer* timer : {&controls.Timer1, &controls.Timer2, &controls.Timer3}) {
    Wrap(timer->OnTimer, [this](const std::function<void()>& tick) {
      Run(tick);
      PredictionEnded();
    });
  }
  for (int n = 0; n < kBoardSize; ++n) {
    Wrap(controls.Field_light[n].OnClick,
         [this, n](const std::function<void()>& winClickClick) { RecordHit(n, winClickClick); });
  }
  Wrap(controls.WinClick.OnClick, [this](const std::function<void()>& winClickClick) {
    RecordHit(std::nullopt, winClickClick);
  });
  // A hit ends by performing the Prediction command, whose clearing and refilling of the board
  // and the lists sends a burst of changes: the hit is told before them, so that a screen
  // reader that drops what it cannot keep up with still has it.
  Wrap(controls.Prediction.OnClick, [this](const std::function<void()>& predictionClick) {
    if (pendingHit_) {
      Hit(*pendingHit_);
      pendingHit_.reset();
    }
    Run(predictionClick);
  });
  // ClearField also runs as the first step of a prediction, which goes on to start phase 1: a
  // board left empty with no phase to fill it is told once the handlers that cleared it are
  // over.
  Wrap(controls.ClearField.OnClick, [this](const std::function<void()>& clearFieldClick) {
    Run(clearFieldClick);
    if (clearPending_) return;
    clearPending_ = true;
    QMetaObject::invokeMethod(
        &form_,
        [this] {
          clearPending_ = false;
          BoardMayBeCleared();
        },
        Qt::QueuedConnection);
  });
}

void FormAnnouncements::RecordHit(std::optional<int> number,
                                  const std::function<void()>& winClickClick) {
  if (following_) {
    pendingHit_ = number ? QStringLiteral("Hit on %1.").arg(*number) : QStringLiteral("Hit.");
  }
  struct Forget {
    std::optional<QString>& hit;
    ~Forget() { hit.reset(); }
  } forget{pendingHit_};
  Run(winClickClick);
}

bool FormAnnouncements::PhaseRunning() const {
  const FormControls& controls = logic_.controls;
  return controls.Timer1.Enabled() || controls.Timer2.Enabled() || controls.Timer3.Enabled();
}

QStringList FormAnnouncements::Lit() const {
  QStringList lit;
  for (int n = 0; n < kBoardSize; ++n) {
    if (logic_.controls.Field_light.at(n).Visible()) lit << QString::number(n);
  }
  return lit;
}

void FormAnnouncements::PredictionEnded() {
  if (PhaseRunning()) return;
  const QStringList lit = Lit();
  tell_(QStringLiteral("%1: %2.").arg(NameOf("ProgressBar1"),
                                      lit.isEmpty() ? "none" : lit.join(", ")));
}

void FormAnnouncements::BoardMayBeCleared() {
  if (!PhaseRunning() && Lit().isEmpty()) tell_(QStringLiteral("Board cleared."));
}

void FormAnnouncements::Hit(const QString& what) {
  const TCGauge& gauge = logic_.controls.CGauge1;
  const bool full = gauge.Progress() >= gauge.MaxValue();
  tell_(QStringLiteral("%1 %2. %3 %4 percent%5.")
            .arg(what, NameOf("Label1"), NameOf("CGauge1"))
            .arg(gauge.PercentDone())
            .arg(full ? ", full" : ""));
}

// The name a screen reader reads for control, so that an announcement calls each control as
// the reader does elsewhere.
QString FormAnnouncements::NameOf(const char* control) const {
  auto* view = form_.findChild<QWidget*>(control, Qt::FindDirectChildrenOnly);
  QAccessibleInterface* accessible = view ? QAccessible::queryAccessibleInterface(view) : nullptr;
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

void FormAnnouncements::RepeatActivation() {
  if (!QAccessible::isActive() || !form_.isActiveWindow()) return;
  QAccessible::State activated;
  activated.active = true;
  QAccessibleStateChangeEvent active(&form_, activated);
  QAccessible::updateAccessibility(&active);
  if (QWidget* focus = form_.focusWidget()) {
    QAccessibleEvent focused(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }
}
