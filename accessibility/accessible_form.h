#pragma once

#include "engine/form_state.h"

// A form that a screen reader can read: a top-level widget whose views are its direct children,
// each named as its control in FormDescription(). The main form implements it, and the
// accessibility interfaces read through it the state that the views' widgets do not carry:
// whether a number is lit, and a bar's value and range.
class AccessibleForm {
 public:
  // The controls whose state the form's views show.
  virtual FormState& Controls() = 0;

 protected:
  ~AccessibleForm() = default;
};
