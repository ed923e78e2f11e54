#pragma once

#include <QWidget>
#include <memory>

#include "accessibility/accessible_form.h"
#include "accessibility/form_screen_reader.h"
#include "form/form_description.h"
#include "logic/form_logic.h"
#include "ui/form_views.h"
#include "ui/lit_numbers.h"
#include "windowing/fixed_window.h"
#include "windowing/start_state.h"

// The main form: the window and every control of FormDescription(), shown over one FormLogic
// that holds their state and wires their clicks and the timers to the handlers. The controls'
// views are made by FormViews, as late as each is first needed; LitNumbers shows the numbers
// the logic lights. A screen reader reads the controls' state through AccessibleForm, and
// FormScreenReader tells it what happens.
class TForm1 final : public QWidget, public AccessibleForm {
 public:
  // scheduler runs the phase timers and must outlive the form; clock reseeds the generator.
  TForm1(TimerScheduler& scheduler, RandomSource::Clock clock);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1() override;

  // Shows the window as the launcher asked (see FixedWindow); a maximised start makes the
  // views of the controls beyond the designed client area first.
  void ShowIn(StartState state);

  FormLogic& Logic() override { return logic_; }

  // Creates the views of the controls that lie wholly outside the designed client area (the
  // labels, the gauge, the buttons and the lists), unless they exist already, and hands the
  // keyboard focus on to the first of them when the form holds it in their place. See
  // FormViews for when the views come to exist.
  void CreateOuterViews() { views_.CreateOuterViews(); }

  // Creates the views of the controls in the designed client area (the banner, the board's
  // fields and the progress bar), unless they exist already.
  void CreateClientAreaViews() { views_.CreateClientAreaViews(); }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The views outside the client area exist: the focus held in their place goes to the first
  // of them.
  void OuterViewsCreated();
  // Keeps the lists' caret steady while no list is inside the client area: a blinking caret
  // nobody can see would wake the program twice a second for nothing.
  void UpdateCaretBlink();

  // The caret's blink period that the platform asked for, restored while a list is on screen.
  int platformCursorFlashTime_ = 0;

  FormLogic logic_;
  // Declared after logic_, so the views go first, both when the form is destroyed and when its
  // construction fails part-way: they show the logic's state and call into it.
  FormViews views_;
  // Declared after views_, so that it goes before them: it makes every view for a screen reader
  // and stops following the logic before the views go.
  FormScreenReader screenReader_;
  // Declared after views_, so that it stops following the logic's marks before the views go.
  LitNumbers litNumbers_;
  // The window's place, fixed size and start state, on every window manager.
  const std::unique_ptr<FixedWindow> fixedWindow_;
};

// The one main form, while the program's message loop runs.
extern TForm1* Form1;
