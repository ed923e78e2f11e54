#pragma once

#include "engine/form_controls.h"

// A form that a screen reader can read: a top-level widget whose views are its direct children,
// each named as its control in FormDescription(). The main form implements it, and the
// accessibility interfaces read the state of the controls through it, which the views alone do
// not show (a number's mark, a bar's range).
class AccessibleForm {
 public:
  // The controls whose state the form's views show.
  virtual FormControls& Controls() = 0;

 protected:
  ~AccessibleForm() = default;
};
