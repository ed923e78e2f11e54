#pragma once

#include <QWidget>

#include "tally/form_logic.h"
#include "ui/form_description.h"
#include "ui/start_state.h"

// The main form: the window and every control of FormDescription(), shown over one FormLogic
// that holds their state and runs the handlers. Clicks on the board raise PredictionClick
// (Field_<n>) or WinClickClick (Field_light_<n>); the command buttons perform their commands.
class TForm1 final : public QWidget {
 public:
  // scheduler runs the phase timers and must outlive the form; clock reseeds the generator.
  TForm1(TimerScheduler& scheduler, RandomSource::Clock clock);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Shows the window as the launcher asked. Maximised lifts the fixed size first so that the
  // window manager can enlarge it; once restored, the window is fixed at its designed size and
  // place again. Minimised shows it iconified without activating it.
  void ShowIn(StartState state);

  FormLogic& Logic() { return logic_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Creates the controls of the form description in order, then the tab order and focus.
  void CreateControls();
  QWidget* CreateControl(const ControlDescription& control);
  void PlaceFrame();

  // Deletes the form's controls. Declared after logic_, so it runs before the logic goes,
  // both when the form is destroyed and when its construction fails part-way: the controls
  // show the logic's state and call into it until they are gone.
  struct ControlReaper {
    QWidget* form;
    ~ControlReaper();
  };

  // Checks left of the frame's place after a restore from maximised.
  static constexpr int kPlaceChecks = 20;
  int placeChecks_ = 0;

  FormLogic logic_;
  ControlReaper reaper_{this};
};

// The one main form, while the program's message loop runs.
extern TForm1* Form1;
