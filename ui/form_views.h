#pragma once

#include <QObject>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "logic/form_logic.h"
#include "ui/ahead_decoding.h"
#include "views/image_view.h"

class QPainter;

// The views of the main form's controls: when each comes to exist, and in what order. A
// control's state lives in the logic from the start; its view is made when something first
// needs it, so that the window appears as fast as a bare one.
//
// - The client area's views (the banner, the board's fields and the progress bar) come right
//   after the form's first frame, which draws them itself (PaintFirstFrame), or before the
//   first input reaches the window if that comes sooner (WindowShown). Their pictures are
//   decoded ahead of that frame while the window is made and mapped (see AheadDecoding).
// - A lit overlay (Field_light_<n>) comes when its number is first lit (see LitNumbers).
// - The views outside the designed client area (the labels, the gauge, the buttons and the
//   lists) come with a maximised start, a larger client area, the first key, or a screen
//   reader (see FormScreenReader).
//
// However late a view is made, it is stacked as in FormDescription(): views made later lie
// above those made earlier, and a lit overlay is put under whatever the description puts
// above it.
class FormViews final : public QObject {
 public:
  // Looks up the pictures of the client area, so that a picture missing from the program
  // throws here. form and logic must outlive the views; outerViewsCreated runs once, right
  // after the views outside the client area were made.
  FormViews(QWidget& form, FormLogic& logic, std::function<void()> outerViewsCreated);
  // Deletes the views, which show the logic's state and perform its controls' clicks.
  ~FormViews() override;
  FormViews(const FormViews&) = delete;
  FormViews& operator=(const FormViews&) = delete;

  bool OuterViewsCreated() const { return outerViewsCreated_; }

  // Makes the client area's views, unless they exist already.
  void CreateClientAreaViews();
  // Makes the views outside the client area (and the client area's before them), unless they
  // exist already, and sets the tab order.
  void CreateOuterViews();
  // The first control of the tab order, once the views outside the client area exist.
  QWidget* FirstInTabOrder() const;
  // The view of number's lit overlay (0 ... 36), made now (with the client area's views
  // before it) unless it exists already, and hidden until shown.
  QWidget* LitOverlayView(int number);

  // Draws the client area's controls onto the form's first frame as their views would draw
  // them, and makes the views right after the frame. Does nothing once they exist.
  void PaintFirstFrame(QPainter& painter);
  // The form's window is being shown: the client area's views are made before the first input
  // reaches the window.
  void WindowShown(QWindow* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* CreateView(std::size_t control);
  // Starts decoding the client area's pictures but the lit overlays' at the ratio of the screen
  // the window is to open on.
  void StartDecoding();
  // Whether control (its place in FormDescription()) is a lit overlay.
  bool IsLitOverlay(std::size_t control) const;
  // The first control after `control` in FormDescription() that has its view, if any.
  QWidget* ViewAbove(std::size_t control) const;
  void SetTabOrder();

  QWidget& form_;
  FormLogic& logic_;
  std::function<void()> onOuterViewsCreated_;

  // Where the views outside the client area start in FormDescription().
  std::size_t firstOuterView_ = 0;
  bool clientAreaViewsCreated_ = false;
  bool outerViewsCreated_ = false;
  // The lit overlays, by number: where each stands in FormDescription(), and its view once it
  // is made.
  struct LitOverlay {
    std::size_t control = 0;
    QWidget* view = nullptr;
  };
  std::array<LitOverlay, kBoardSize> litOverlays_;
  // The pictures of the client area's controls by place in FormDescription(), each handed to
  // its view when the view is made.
  std::vector<ImageView::Picture> pictures_;
  QWindow* watchedWindow_ = nullptr;
  // Decodes the client area's pictures ahead of the first frame; declared last, so that it is
  // stopped before anything else here goes.
  std::unique_ptr<AheadDecoding> decoding_;
};
