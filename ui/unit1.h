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

  // Creates the views of the controls that lie wholly outside the designed client area (the
  // labels, the gauge, the buttons and the lists), unless they exist already, and hands the
  // keyboard focus on to the first of them when the form holds it in their place. Their state
  // lives in the logic from the start; the views are made when something first needs them:
  // a maximised start, a larger client area, or the first key or input method text.
  void CreateOuterViews();

 protected:
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Creates the controls of the form description in order up to the last one that reaches
  // into the designed client area; the rest follow in CreateOuterViews, still in order, so the
  // stacking is that of the description.
  void CreateControls();
  QWidget* CreateControl(const ControlDescription& control);
  void PlaceFrame();
  // The tab order, once every control has its view.
  void SetTabOrder();
  QWidget* FirstInTabOrder() const;
  // Keeps the lists' caret steady while no list is inside the client area: a blinking caret
  // nobody can see would wake the program twice a second for nothing.
  void UpdateCaretBlink();

  // Where the views still to be created start in FormDescription(), and whether they have been.
  std::size_t firstOuterView_ = 0;
  bool outerViewsCreated_ = false;
  // The caret's blink period that the platform asked for, restored while a list is on screen.
  int platformCursorFlashTime_ = 0;

  // Deletes the form's controls. Declared after logic_, so it runs before the logic goes,
  // both when the form is destroyed and when its construction fails part-way: the controls
  // show the logic's state and call into it until they are gone.
  struct ControlReaper {
    TForm1* form;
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
