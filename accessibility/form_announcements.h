#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "tally/form_logic.h"

class QWidget;

// What the main form tells a screen reader unasked (see Announce), so that a user who does not
// see the board hears what happened wherever the keyboard focus is:
// - the end of a prediction, once no phase timer runs any more: the lit numbers in board
//   order, named after the progress bar ("Prediction: 0, 2, 3, 8, ...");
// - a board that the ClearField command left empty, with no phase running to fill it
//   ("Board cleared.");
// - a hit: the number hit where a lit number was clicked, the hit count and the gauge by their
//   names, and whether the gauge is full ("Hit on 29. Hits: 3. Emotion control: 15 percent.").
// Each is told once, right after the handler that caused it (a hit right before the prediction
// it starts).
//
// It follows the logic's commands and phase timers only from Follow() on, which the form calls
// once an accessibility client is active: without a client, a click or a tick runs exactly as
// it would without it.
class FormAnnouncements {
 public:
  // Tells a client a message (see Announce).
  using Teller = std::function<void(const QString&)>;
  // form and logic must outlive it. tell tells a message.
  FormAnnouncements(QWidget& form, FormLogic& logic, Teller tell);
  // Hands the logic back its own handlers.
  ~FormAnnouncements();
  FormAnnouncements(const FormAnnouncements&) = delete;
  FormAnnouncements& operator=(const FormAnnouncements&) = delete;

  // Starts following the logic; doing it again changes nothing.
  void Follow();
  // Tells a client that came up while the window was already active of the active window and
  // of the focus: Qt told of them before there was anyone to tell.
  void RepeatActivation();

 private:
  // Called in place of a handler, with the handler's own behaviour to run.
  using Around = std::function<void(const std::function<void()>&)>;
  void Wrap(std::function<void()>& handler, Around around);
  // Records a hit through winClickClick (WinClickClick), raised by a click on number's lit
  // overlay or, without a number, by the WinClick command.
  void RecordHit(std::optional<int> number, const std::function<void()>& winClickClick);
  bool PhaseRunning() const;
  // The lit numbers in board order.
  QStringList Lit() const;
  void PredictionEnded();
  void BoardMayBeCleared();
  void Hit(const QString& what);
  QString NameOf(const char* control) const;

  QWidget& form_;
  FormLogic& logic_;
  Teller tell_;
  bool following_ = false;
  // A look at the board after ClearField is due.
  bool clearPending_ = false;
  // How a hit being recorded starts to be told ("Hit on 29."), until it is told.
  std::optional<QString> pendingHit_;
  // The handlers wrapped, and their own behaviour, handed back on destruction.
  std::vector<std::pair<std::function<void()>*, std::function<void()>>> wrapped_;
};
