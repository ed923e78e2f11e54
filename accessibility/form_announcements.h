#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "logic/form_logic.h"

// What the main form tells a screen reader unasked (see Announce), so that a user who does not
// see the board hears what happened wherever the keyboard focus is:
// - the end of a prediction, once no phase timer runs any more: the lit numbers in board
//   order, after the progress bar's name ("Prediction: 0, 2, 3, 8, ...");
// - a board that the ClearField command left empty, with no phase running to fill it
//   ("Board cleared.");
// - a hit: the number hit where a lit number was clicked, the hit count and the gauge by their
//   names, and whether the gauge is full ("Hit on 29. Hits: 3. Emotion control: 15 percent.").
// Each is one whole sentence in the user's language, with the gauge called by its spoken
// name in that language, as a screen reader calls it everywhere else. Each is told once, as the
// logic reports it (PredictionCycle, HitTally): a hit right before the prediction it starts.
//
// It follows the logic's reports only from Follow() on, which the form calls once an
// accessibility client is active (on a web page, from the start): without a follower, the
// logic builds no report at all. It stops following when it goes; others may follow too.
class FormAnnouncements {
  Q_DECLARE_TR_FUNCTIONS(FormAnnouncements)

 public:
  // Tells a client a message (see Announce).
  using Teller = std::function<void(const QString&)>;
  // logic must outlive it. tell tells a message.
  FormAnnouncements(FormLogic& logic, Teller tell);
  FormAnnouncements(const FormAnnouncements&) = delete;
  FormAnnouncements& operator=(const FormAnnouncements&) = delete;

  // Follows the logic's reports; doing it again changes nothing.
  void Follow();

 private:
  void PredictionEnded(const PredictionEndReport& end);
  QString HitMessage(const HitReport& hit) const;

  FormLogic& logic_;
  Teller tell_;
  bool following_ = false;
  Report<PredictionEndReport>::Subscription ends_;
  Report<>::Subscription clears_;
  Report<HitReport>::Subscription hits_;
};
