#pragma once

#include <QWidget>
#include <array>

#include "platform/qt/image_view.h"
#include "tally/form_logic.h"
#include "ui/form_description.h"
#include "ui/start_state.h"
#include "ui/window_settings.h"

// The main form: the window and every control of FormDescription(), shown over one FormLogic
// that holds their state and runs the handlers. Clicks on the board raise PredictionClick
// (Field_<n>) or WinClickClick (Field_light_<n>); the command buttons perform their commands.
class TForm1 final : public QWidget {
 public:
  // scheduler runs the phase timers and must outlive the form; clock reseeds the generator.
  TForm1(TimerScheduler& scheduler, RandomSource::Clock clock);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Shows the window as the launcher asked (see WindowSettings); a maximised start makes the
  // views of the controls beyond the designed client area first.
  void ShowIn(StartState state);

  FormLogic& Logic() { return logic_; }

  // Creates the views of the controls that lie wholly outside the designed client area (the
  // labels, the gauge, the buttons and the lists), unless they exist already, and hands the
  // keyboard focus on to the first of them when the form holds it in their place. Their state
  // lives in the logic from the start; the views are made when something first needs them:
  // a maximised start, a larger client area, or the first key or input method text.
  void CreateOuterViews();

  // Creates the views of the controls in the designed client area (the banner, the board's
  // fields and the progress bar; the lit overlays come when first lit), unless they exist
  // already. Until then the form draws those controls itself: its first frame shows them as
  // their views would, without their cost before the window appears. They are made right
  // after that frame, or before the first input reaches the window if it comes sooner, and
  // before any other view.
  void CreateClientAreaViews();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Looks up the pictures and finds where the controls outside the client area start; the
  // views follow in CreateClientAreaViews, ShowLitOverlay and CreateOuterViews. However late
  // a view is made, it is stacked as in the description.
  void CreateControls();
  QWidget* CreateControl(std::size_t control);
  // The first control after `control` in FormDescription() that has its view, if any: a view
  // made late is stacked under it, as if it had been made in description order.
  QWidget* ViewAbove(std::size_t control) const;
  // The tab order, once every control has its view.
  void SetTabOrder();
  QWidget* FirstInTabOrder() const;
  // The lit overlay of a number (Field_light_<n>) gets its view when it is first shown.
  void DeferLitOverlay(std::size_t control);
  void ShowLitOverlay(int number);
  // Keeps the lists' caret steady while no list is inside the client area: a blinking caret
  // nobody can see would wake the program twice a second for nothing.
  void UpdateCaretBlink();

  // Where the views still to be created start in FormDescription(), and whether they have been.
  std::size_t firstOuterView_ = 0;
  bool outerViewsCreated_ = false;
  // The lit overlays, by number: where each stands in FormDescription(), and its view once it
  // is made. Most numbers stay unlit for a while after start-up, so their views (half of the
  // board's) are not made before the window first shows.
  struct LitOverlay {
    std::size_t control = 0;
    QWidget* view = nullptr;
  };
  std::array<LitOverlay, kBoardSize> litOverlays_;
  // The pictures of the client area's controls by place in FormDescription(), looked up at
  // construction and each handed to its view when the view is made.
  std::vector<ImageView::Picture> pictures_;
  bool clientAreaViewsCreated_ = false;
  // The caret's blink period that the platform asked for, restored while a list is on screen.
  int platformCursorFlashTime_ = 0;

  // Deletes the form's controls. Declared after logic_, so it runs before the logic goes,
  // both when the form is destroyed and when its construction fails part-way: the controls
  // show the logic's state and call into it until they are gone.
  struct ControlReaper {
    TForm1* form;
    ~ControlReaper();
  };

  FormLogic logic_;
  ControlReaper reaper_{this};
  // The window's place, fixed size and start state on every window manager.
  WindowSettings windowSettings_;
};

// The one main form, while the program's message loop runs.
extern TForm1* Form1;
