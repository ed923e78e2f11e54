#pragma once

#include <QWidget>
#include <optional>

#include "controls/colors.h"
#include "controls/label.h"

// A text label on screen. It sizes itself to its caption (keeping its top-left corner),
// paints its background colour and draws the caption in its font colour, by default the
// palette's window-text colour. A new caption is a new accessible name: an active
// accessibility client is told of it.
class LabelView final : public QWidget {
 public:
  // A label that shows label's caption and follows its changes for as long as the view lives.
  LabelView(TLabel& label, TColor background, QWidget* parent);
  // A label with a fixed caption.
  LabelView(const QString& caption, TColor background, QWidget* parent);
  ~LabelView() override;
  LabelView(const LabelView&) = delete;
  LabelView& operator=(const LabelView&) = delete;

  QString Caption() const { return caption_; }
  void SetFontColor(TColor color);

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetCaption(const QString& caption);
  void FitCaption();

  TLabel* label_ = nullptr;
  QString caption_;
  TColor background_;
  std::optional<TColor> fontColor_;
};
