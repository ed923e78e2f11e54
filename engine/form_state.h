#pragma once

#include <array>

#include "controls/button.h"
#include "controls/gauge.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "controls/progress_bar.h"
#include "controls/timer.h"

// The numbers on the board: 0 ... 36.
inline constexpr int kBoardSize = 37;

// Every control of the main form that the logic reads or writes, with its settings at start.
// The window shows these very objects; the replay tool and the tests use them without one.
struct FormState {
  explicit FormState(TimerScheduler& scheduler);

  // Master lists of number texts, one per draw phase ("0" ... "12", "13" ... "24",
  // "25" ... "36"), and the working pools the draws take from (empty at start).
  TMemo Memo1;
  TMemo Memo2;
  TMemo Memo3;
  TMemo Memo4;
  TMemo Memo5;
  TMemo Memo6;

  // Phase timers: disabled, 100 ms. Their Tag counts the draws of the phase's current run.
  TTimer Timer1;
  TTimer Timer2;
  TTimer Timer3;

  // The board's fields Field_0 ... Field_36, indexed by number: always shown. Above each, its
  // lit overlay Field_light_0 ... Field_light_36, hidden at start; while shown, the overlay
  // takes the clicks on its number.
  std::array<TImage, kBoardSize> Field;
  std::array<TImage, kBoardSize> Field_light;

  // Draw progress, 0 ... 18.
  TProgressBar ProgressBar1;
  // The hit count as text ("0"), and the last entry drawn in phase 1 ("Label2").
  TLabel Label1;
  TLabel Label2;
  // The emotion gauge, 0 ... 100, green on grey.
  TCGauge CGauge1;

  // The three commands; WinClick.Tag holds the hit count. Button1 has no command.
  TButton ClearField;
  TButton Prediction;
  TButton WinClick;
  TButton Button1;
};
