#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <string>

#include "logic/form_logic.h"

class QWidget;

// What the main form tells a screen reader unasked (see Announce), so that a user who does not
// see the board hears what happened wherever the keyboard focus is:
// - the end of a prediction, once no phase timer runs any more: the lit numbers in board
//   order, after the progress bar's name ("Prediction: 0, 2, 3, 8, ...");
// - a board that the ClearField command left empty, with no phase running to fill it
//   ("Board cleared.");
// - a hit: the number hit where a lit number was clicked, the hit count and the gauge by their
//   names, and whether the gauge is full ("Hit on 29. Hits: 3. Emotion control: 15 percent.").
// Each is one whole sentence in the user's language, with the gauge called by its label's
// caption as everywhere else. Each is told once, as the logic reports it (PredictionCycle,
// HitTally): a hit right before the prediction it starts.
//
// It subscribes to the logic's reports only from Follow() on, which the form calls once an
// accessibility client is active: without a client, the logic builds no report at all.
class FormAnnouncements {
  Q_DECLARE_TR_FUNCTIONS(FormAnnouncements)

 public:
  // Tells a client a message (see Announce).
  using Teller = std::function<void(const QString&)>;
  // form and logic must outlive it. tell tells a message.
  FormAnnouncements(QWidget& form, FormLogic& logic, Teller tell);
  // Unsubscribes from the logic's reports.
  ~FormAnnouncements();
  FormAnnouncements(const FormAnnouncements&) = delete;
  FormAnnouncements& operator=(const FormAnnouncements&) = delete;

  // Subscribes to the logic's reports; doing it again changes nothing.
  void Follow();
  // Tells a client that came up while the window was already active of the active window and
  // of the focus: Qt told of them before there was anyone to tell.
  void RepeatActivation();

 private:
  void PredictionEnded(const PredictionEndReport& end);
  QString HitMessage(const HitReport& hit) const;
  QString NameOf(const std::string& control) const;

  QWidget& form_;
  FormLogic& logic_;
  Teller tell_;
};
