/*
 * Sets the form's starting state: the constructor splits 0 ... 36 over the three master lists and
 * builds the phase timers on the caller's scheduler.
 */
#include "engine/form_state.h"

#include <string>

namespace {

// The decimal texts of first ... last, one a line.
std::string NumberLines(int first, int last) {
  std::string text;
  for (int n = first; n <= last; ++n) {
    // The break precedes each number but the first, so none trails: 0 ... 2 gives "0\n1\n2".
    if (n != first) text += '\n';
    text += std::to_string(n);
  }
  return text;
}

std::array<TImage, kBoardSize> ShownFields() {
  std::array<TImage, kBoardSize> fields;
  fields.fill(TImage(true));
  return fields;
}

}  // namespace

// Memo4 ... Memo6 and Field_light are not listed, so they start default-constructed.
FormState::FormState(TimerScheduler& scheduler)
    : Memo1(NumberLines(0, 12)),
      Memo2(NumberLines(13, 24)),
      Memo3(NumberLines(25, 36)),
      Timer1(scheduler, 100),
      Timer2(scheduler, 100),
      Timer3(scheduler, 100),
      Field(ShownFields()),
      ProgressBar1(0, 18),
      Label1("0"),
      Label2("Label2"),
      CGauge1(0, 100, clGreen, clGray),
      ClearField("ClearField"),
      Prediction("Prediction"),
      WinClick("WinClick"),
      Button1("Re-calculate") {}
