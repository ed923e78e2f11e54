#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// A picture control on screen. It draws its picture at the picture's own size from its top-left
// corner, not stretched. That size is in the window's pixels: a picture whose device pixel ratio
// is 2 (66 × 66, for screens of twice the density) covers 33 × 33 of them, pixel for pixel on a
// 2x screen and smoothly resampled on a 1.5x one.
//
// A click is a left-button press and release on this control, released inside it; it runs
// OnClick. A double click raises one click only: Qt delivers its second press as a
// double-click event, which starts no click.
class ImageView final : public QWidget {
 public:
  // The decoded picture for a screen of the given device pixel ratio (1 for the design
  // resolution, 2 for twice the density, 1.5 …), asked for on every paint, so that a window
  // moved to another screen gets the picture that suits it. It may decode on the first call for
  // a resolution, and may throw when it cannot.
  using Picture = std::function<const QImage&(qreal devicePixelRatio)>;

  ImageView(Picture picture, QWidget* parent);
  ImageView(const ImageView&) = delete;
  ImageView& operator=(const ImageView&) = delete;

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Picture picture_;
  // A left press on this control that has not been released yet.
  bool pressed_ = false;
};
