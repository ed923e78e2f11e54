#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/form_state.h"

// A picture: the banner, a board field or a lit overlay.
struct PictureControl {
  // The resource holding the picture.
  QString picture;
  // The board's pictures show the hand-point cursor; every other control keeps the arrow.
  bool handPointCursor = false;
  // A board field: the number n it shows, whose Field[n] click it performs. To a screen reader
  // the field and its lit overlay are one object, named n and checked while the number is lit.
  std::optional<int> fieldOf{};
  // A lit overlay: the number n whose mark Field_light[n] shows and hides it and whose click it
  // performs.
  std::optional<int> markOf{};
};

// A label: it shows the logic's label's caption where it has one, else a fixed caption, on its
// background, in its font colour (the form's text colour when unset) and at its font's pixel
// height (the form's font when unset).
struct LabelControl {
  TLabel FormState::*label = nullptr;
  QString caption{};
  TColor background{};
  std::optional<TColor> fontColor{};
  std::optional<int> fontPixelHeight{};
};

struct ProgressBarControl {
  TProgressBar FormState::*progressBar;
};

// The gauge, and the label that shows its caption (a screen reader is told so).
struct GaugeControl {
  TCGauge FormState::*gauge;
  std::string labelledBy;
};

struct ButtonControl {
  TButton FormState::*button;
};

struct MemoControl {
  TMemo FormState::*memo;
};

// What kind of control it is, with what applies to that kind; the logic's control it shows,
// where it has one, carries the settings the logic works with (captions, ranges, colours, list
// texts).
using ControlKind = std::variant<PictureControl, ProgressBarControl, LabelControl, GaugeControl,
                                 ButtonControl, MemoControl>;

// One control of the main form.
struct ControlDescription {
  std::string name;
  // Client-area pixels: left, top, width, height.
  QRect rect;
  ControlKind kind;
  // What a screen reader calls a control whose caption does not name it in words (the banner,
  // the progress bar, the gauge, the lists; for the hit count, what its caption counts, with %1 for
  // the caption), in English, marked for translation (see AccessibleName).
  const char* accessibleName = nullptr;

  // The kind's settings where the control is of kind T, else nullptr.
  template <typename T>
  const T* As() const {
    return std::get_if<T>(&kind);
  }
};

// Every control of the main form in creation order, which is also the stacking order: a
// later control lies above an earlier one where they overlap. The phase timers are not
// here: they have no place on screen and live with the logic, wired to their tick handlers.
const std::vector<ControlDescription>& FormDescription();

// What a screen reader calls control, in the user's language: its accessibleName translated,
// or empty where it has none.
QString AccessibleName(const ControlDescription& control);

// The control named name; throws std::out_of_range where the form has none.
const ControlDescription& DescriptionOf(const std::string& name);

// The view of the control named name among form's children, if it has one yet.
QWidget* ViewNamed(const QWidget& form, const std::string& name);

// The focusable controls in the order Tab walks them.
const std::vector<std::string>& TabOrder();

// The window's settings.
inline constexpr char kFormCaption[] = "Zentavo 1.5";
inline constexpr QPoint kFormPosition{275, 215};
inline constexpr QSize kFormClientSize{433, 185};
// The form's font families, in order of preference: "MS Sans Serif" where it is installed,
// else Liberation Sans, whose Helvetica metrics come within a pixel of the labels' designed
// sizes (Label6 108 x 15, Label2 33 x 12, Label1 6 x 12 against 107 x 16, 32 x 13 and 6 x 13);
// the first available one is used.
inline const QStringList kFormFontFamilies = {"MS Sans Serif", "Liberation Sans"};
inline constexpr int kFormFontPixelHeight = 11;
