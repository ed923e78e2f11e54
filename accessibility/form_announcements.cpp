#include "accessibility/form_announcements.h"

#include <QStringList>
#include <utility>

#include "accessibility/form_accessibility.h"

FormAnnouncements::FormAnnouncements(FormLogic& logic, Teller tell)
    : logic_(logic), tell_(std::move(tell)) {}

void FormAnnouncements::Follow() {
  if (following_) return;
  following_ = true;
  ends_ = logic_.cycle.OnPredictionEnd.Follow(
      [this](const PredictionEndReport& end) { PredictionEnded(end); });
  clears_ = logic_.cycle.OnBoardCleared.Follow([this] {
    //: Told when the ClearField command leaves the board empty, with no prediction running.
    tell_(tr("Board cleared."));
  });
  hits_ = logic_.tally.OnHit.Follow([this](const HitReport& hit) { tell_(HitMessage(hit)); });
}

void FormAnnouncements::PredictionEnded(const PredictionEndReport& end) {
  QStringList lit;
  for (int n : end.lit) lit << QString::number(n);
  if (lit.isEmpty()) {
    //: Told when a prediction ends having lit no number, its lists being empty.
    tell_(tr("Prediction: none."));
    return;
  }
  //: Told when a prediction ends: %1 is the numbers it lit, in board order ("0, 2, 3, 8").
  //: "Prediction" is what a screen reader calls the progress bar.
  tell_(tr("Prediction: %1.").arg(lit.join(", ")));
}

// One whole sentence for each kind of hit, so that each language puts its words in its own
// order: the number hit (where a lit number was clicked), the hit count, the gauge by its
// name and its percentage, and whether it is full. The gauge's name is written into each
// sentence as the language calls the gauge (its spoken name, "Emotion control:" in English),
// with the separator the language puts after it.
QString FormAnnouncements::HitMessage(const HitReport& hit) const {
  const QString hits = QString::number(hit.hits);
  const int percent = hit.gaugePercent;
  if (hit.number) {
    const QString number = QString::number(*hit.number);
    if (hit.gaugeFull) {
      //: A hit on a lit number, the gauge now full: %1 is the number, %2 the hit count, %n the
      //: gauge's percentage. "Emotion control:" is the gauge's name, as translated for it.
      return tr("Hit on %1. Hits: %2. Emotion control: %n percent, full.", nullptr, percent)
          .arg(number, hits);
    }
    //: A hit on a lit number: %1 is the number, %2 the hit count, %n the gauge's percentage.
    //: "Emotion control:" is the gauge's name, as translated for it.
    return tr("Hit on %1. Hits: %2. Emotion control: %n percent.", nullptr, percent)
        .arg(number, hits);
  }
  if (hit.gaugeFull) {
    //: A hit by the WinClick command, the gauge now full: %1 is the hit count, %n the gauge's
    //: percentage. "Emotion control:" is the gauge's name, as translated for it.
    return tr("Hit. Hits: %1. Emotion control: %n percent, full.", nullptr, percent).arg(hits);
  }
  //: A hit by the WinClick command: %1 is the hit count, %n the gauge's percentage. "Emotion
  //: control:" is the gauge's name, as translated for it.
  return tr("Hit. Hits: %1. Emotion control: %n percent.", nullptr, percent).arg(hits);
}
