#include "form/form_description.h"

#include <QCoreApplication>
#include <stdexcept>

#include "assets/pictures.h"

namespace {

constexpr int kFieldSize = 33;

// The board turned on its side: 0 at the left of the middle row, then twelve columns of
// three on a 32-pixel pitch, 1 at the bottom of the first column and 36 at the top of the
// last. Neighbouring fields share one pixel column or row.
QRect FieldRect(int n) {
  if (n == 0) return {8, 80, kFieldSize, kFieldSize};
  return {40 + 32 * ((n - 1) / 3), 112 - 32 * ((n - 1) % 3), kFieldSize, kFieldSize};
}

ControlDescription Field(int n) {
  return {.name = "Field_" + std::to_string(n),
          .rect = FieldRect(n),
          .kind = PictureControl{
              .picture = FieldPicturePath(n), .handPointCursor = true, .fieldOf = n}};
}

ControlDescription Light(int n) {
  return {.name = "Field_light_" + std::to_string(n),
          .rect = FieldRect(n),
          .kind = PictureControl{
              .picture = LitFieldPicturePath(n), .handPointCursor = true, .markOf = n}};
}

// Field_0 and its overlay first, then Field_1 ... Field_36, then Field_light_1 ...
// Field_light_36. So a shown overlay covers its field, and where neighbours share a pixel the
// later column's field (plain or lit) takes the click there.
void AddBoard(std::vector<ControlDescription>& form) {
  form.push_back(Field(0));
  form.push_back(Light(0));
  for (int n = 1; n < kBoardSize; ++n) form.push_back(Field(n));
  for (int n = 1; n < kBoardSize; ++n) form.push_back(Light(n));
}

std::vector<ControlDescription> Describe() {
  std::vector<ControlDescription> form;
  form.push_back({.name = "Image1",
                  .rect = {0, 0, 425, 41},
                  .kind = PictureControl{.picture = BannerPicturePath()},
                  //: The banner's picture, which shows the program's name.
                  .accessibleName = QT_TRANSLATE_NOOP("FormDescription",
                                                      "Zentavo, roulette predictor, version 1.5")});
  AddBoard(form);
  form.push_back({.name = "ProgressBar1",
                  .rect = {8, 160, 417, 17},
                  .kind = ProgressBarControl{&FormState::ProgressBar1},
                  //: The progress bar that fills as a prediction lights its 18 numbers.
                  .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Prediction")});
  // Everything below lies outside the 433 x 185 client area: seen only when maximised.
  const std::vector<ControlDescription> rest = {
      {.name = "Label6",
       .rect = {8, 192, 107, 16},
       .kind = LabelControl{.caption = "  Emotion control:  ",
                            .background = clGreen,
                            .fontColor = clLime,
                            .fontPixelHeight = 13}},
      {.name = "CGauge1",
       .rect = {120, 192, 100, 17},
       .kind = GaugeControl{&FormState::CGauge1, "Label6"},
       //: The emotion-control gauge, which a hit raises by 5 points: its label's caption
       //: "Emotion control:" stays English on screen, while a screen reader calls the gauge
       //: by this name (the hit sentences place it themselves).
       .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Emotion control:")},
      {.name = "Button1", .rect = {280, 191, 81, 17}, .kind = ButtonControl{&FormState::Button1}},
      {.name = "Label2",
       .rect = {392, 320, 32, 13},
       .kind = LabelControl{.label = &FormState::Label2, .background = clMaroon}},
      {.name = "Label1",
       .rect = {392, 368, 6, 13},
       .kind = LabelControl{.label = &FormState::Label1, .background = clMaroon},
       //: The hit count: %1 is the number of hits the label shows ("Hits: 3").
       .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Hits: %1")},
      {.name = "Memo1",
       .rect = {496, 56, 33, 33},
       .kind = MemoControl{&FormState::Memo1},
       //: The list of the numbers that phase 1 of a prediction draws from (0 to 12); phase 2
       //: draws from 13 to 24, phase 3 from 25 to 36.
       .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Numbers of phase 1")},
      {.name = "Memo2",
       .rect = {536, 56, 33, 33},
       .kind = MemoControl{&FormState::Memo2},
       .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Numbers of phase 2")},
      {.name = "Memo3",
       .rect = {576, 56, 33, 33},
       .kind = MemoControl{&FormState::Memo3},
       .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Numbers of phase 3")},
      {.name = "Memo4",
       .rect = {496, 96, 33, 33},
       .kind = MemoControl{&FormState::Memo4},
       //: The list of the numbers of phase 1 not yet drawn in the running prediction.
       .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Numbers left in phase 1")},
      {.name = "Memo5",
       .rect = {536, 96, 33, 33},
       .kind = MemoControl{&FormState::Memo5},
       .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Numbers left in phase 2")},
      {.name = "Memo6",
       .rect = {576, 96, 33, 33},
       .kind = MemoControl{&FormState::Memo6},
       .accessibleName = QT_TRANSLATE_NOOP("FormDescription", "Numbers left in phase 3")},
      {.name = "ClearField",
       .rect = {32, 360, 75, 25},
       .kind = ButtonControl{&FormState::ClearField}},
      {.name = "Prediction",
       .rect = {120, 360, 75, 25},
       .kind = ButtonControl{&FormState::Prediction}},
      {.name = "WinClick", .rect = {200, 360, 75, 25}, .kind = ButtonControl{&FormState::WinClick}},
  };
  form.insert(form.end(), rest.begin(), rest.end());
  return form;
}

}  // namespace

const std::vector<ControlDescription>& FormDescription() {
  static const std::vector<ControlDescription> form = Describe();
  return form;
}

QString AccessibleName(const ControlDescription& control) {
  return control.accessibleName
             ? QCoreApplication::translate("FormDescription", control.accessibleName)
             : QString();
}

const ControlDescription& DescriptionOf(const std::string& name) {
  for (const ControlDescription& control : FormDescription()) {
    if (control.name == name) return control;
  }
  throw std::out_of_range("no control named " + name);
}

QWidget* ViewNamed(const QWidget& form, const std::string& name) {
  return form.findChild<QWidget*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly);
}

const std::vector<std::string>& TabOrder() {
  // The progress bar takes no focus, so Tab never stops there.
  static const std::vector<std::string> order = {"Memo1",    "Memo2",  "Memo3",      "Memo4",
                                                 "Memo5",    "Memo6",  "ClearField", "Prediction",
                                                 "WinClick", "Button1"};
  return order;
}
