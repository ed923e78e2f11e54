#pragma once

#include <QPushButton>

#include "controls/button.h"

// A command button on screen. A click with the mouse, or Space, Return or Enter while it has
// the focus, performs the button's command (TButton::Click).
class ButtonView final : public QPushButton {
 public:
  ButtonView(TButton& button, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
