/*
 * Turns events of the logic into sentences for a screen reader. Follow() puts callbacks into the
 * cycle and the tally; each composes its text and hands it to tell_, until the destructor takes
 * the callbacks out. RepeatActivation() works apart from them and sends Qt's own accessibility
 * events for the window and its focus.
 */
#include "ui/form_announcements.h"

#include <QAccessible>
#include <QStringList>
#include <QWidget>
#include <string>
#include <utility>

#include "ui/form_accessibility.h"
#include "ui/form_description.h"

namespace {

// What the label named label counts, as a screen reader calls it ("Hits"), for a count
// told without the label.
QString CountedBy(const std::string& label) {
  for (const ControlDescription& control : FormDescription()) {
    if (control.name == label) return control.accessibleName;
  }
  return {};
}

}  // namespace

FormAnnouncements::FormAnnouncements(QWidget& form, FormLogic& logic, Teller tell)
    : form_(form), logic_(logic), tell_(std::move(tell)) {}

FormAnnouncements::~FormAnnouncements() {
  // The callbacks capture this, so they are cleared here, which needs the logic to be still alive.
  logic_.cycle.OnPredictionEnd = nullptr;
  logic_.cycle.OnBoardCleared = nullptr;
  logic_.tally.OnHit = nullptr;
}

void FormAnnouncements::Follow() {
  logic_.cycle.OnPredictionEnd = [this](const PredictionEndReport& end) { PredictionEnded(end); };
  logic_.cycle.OnBoardCleared = [this] { tell_(QStringLiteral("Board cleared.")); };
  logic_.tally.OnHit = [this](const HitReport& hit) { Hit(hit); };
}

void FormAnnouncements::PredictionEnded(const PredictionEndReport& end) {
  QStringList lit;
  for (int n : end.lit) lit << QString::number(n);
  tell_(QStringLiteral("%1: %2.").arg(NameOf("ProgressBar1"),
                                      lit.isEmpty() ? "none" : lit.join(", ")));
}

void FormAnnouncements::Hit(const HitReport& hit) {
  // Tests whether there is a number, not its value, so a hit on 0 is still named.
  const QString what =
      hit.number ? QStringLiteral("Hit on %1.").arg(*hit.number) : QStringLiteral("Hit.");
  // The first arg() fills %1 and %2 in one pass; each later one fills the lowest marker left.
  // Number 17, 3 hits and 40 percent give "Hit on 17. Hits: 3.", then the gauge's name and "40
  // percent."
  tell_(QStringLiteral("%1 %2: %3. %4 %5 percent%6.")
            .arg(what, CountedBy("Label1"))
            .arg(hit.hits)
            .arg(NameOf("CGauge1"))
            .arg(hit.gaugePercent)
            .arg(hit.gaugeFull ? ", full" : ""));
}

// The name a screen reader reads for control, so that an announcement calls each control as
// the reader does elsewhere.
QString FormAnnouncements::NameOf(const std::string& control) const {
  QAccessibleInterface* accessible = InterfaceOf(form_, control);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

void FormAnnouncements::RepeatActivation() {
  if (!QAccessible::isActive() || !form_.isActiveWindow()) return;
  // The event carries the states that changed, not the window's whole state.
  QAccessible::State activated;
  activated.active = true;
  QAccessibleStateChangeEvent active(&form_, activated);
  QAccessible::updateAccessibility(&active);
  if (QWidget* focus = form_.focusWidget()) {
    QAccessibleEvent focused(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }
}
