#pragma once

#include "logic/form_logic.h"

// A form that a screen reader can read: a top-level widget whose views are its direct children,
// each named as its control in FormDescription(). The main form implements it, and the
// accessibility interfaces read through it the state that the views' widgets do not carry:
// whether a number is lit, and a bar's value and range. A number pressed through them is clicked
// by the logic's own rule (FormLogic::ClickNumber).
class AccessibleForm {
 public:
  // The logic whose controls' state the form's views show.
  virtual FormLogic& Logic() = 0;

 protected:
  ~AccessibleForm() = default;
};
