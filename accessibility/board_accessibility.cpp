#include "accessibility/board_accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>
#include <string>
#include <utility>
#include <vector>

#include "accessibility/accessible_children.h"
#include "engine/form_state.h"
#include "form/form_description.h"
#include "views/error_box.h"

namespace {

std::string FieldName(int number) {
  return "Field_" + std::to_string(number);
}

// The panel that groups the board's numbers. It has no widget of its own: its children are
// the views of the fields that exist, in number order.
class BoardAccessible final : public QAccessibleInterface {
 public:
  explicit BoardAccessible(QWidget& form) : form_(&form) {}

  bool isValid() const override { return form_; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return form_ ? QAccessible::queryAccessibleInterface(form_) : nullptr;
  }
  int childCount() const override { return static_cast<int>(Fields().size()); }
  QAccessibleInterface* child(int index) const override { return ChildAt(Fields(), index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IndexOfChild(Fields(), child);
  }
  // Where neighbouring fields share a pixel, the later one takes the click there.
  QAccessibleInterface* childAt(int x, int y) const override {
    const std::vector<QAccessibleInterface*> fields = Fields();
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
      if ((*field)->rect().contains(x, y)) return *field;
    }
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    //: The roulette board: the panel that holds the numbers 0 to 36.
    return t == QAccessible::Name ? QCoreApplication::translate("BoardAccessibility", "Board")
                                  : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    QRect united;
    for (QAccessibleInterface* field : Fields()) united |= field->rect();
    return united;
  }
  QAccessible::Role role() const override { return QAccessible::Grouping; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!form_ || !form_->isVisible()) state.invisible = true;
    return state;
  }

 private:
  std::vector<QAccessibleInterface*> Fields() const {
    std::vector<QAccessibleInterface*> fields;
    if (!form_) return fields;
    for (int n = 0; n < kBoardSize; ++n) {
      if (QWidget* field = ViewNamed(*form_, FieldName(n))) {
        fields.push_back(QAccessible::queryAccessibleInterface(field));
      }
    }
    return fields;
  }

  QPointer<QWidget> form_;
};

// A number of the board: the field's view, named by the number and checked while its lit
// overlay is shown. Its Press clicks the number.
class NumberAccessible final : public QAccessibleWidget {
 public:
  NumberAccessible(QWidget& field, int number, const TImage& mark, std::function<void()> press,
                   std::function<QAccessibleInterface*()> board)
      : QAccessibleWidget(&field, QAccessible::CheckBox),
        number_(number),
        mark_(mark),
        press_(std::move(press)),
        board_(std::move(board)) {}

  QAccessibleInterface* parent() const override { return board_(); }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QString::number(number_) : QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = mark_.Visible();
    return state;
  }
  // Press, and Toggle, by which a screen reader may operate a check box (UI Automation's Toggle
  // pattern asks for it): each clicks the number.
  QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  // The click runs from the event loop, as a mouse click does, not inside the client's call:
  // a handler may open the error box and wait.
  void doAction(const QString& action) override {
    if (action != pressAction() && action != toggleAction()) return;
    QMetaObject::invokeMethod(
        widget(), [press = press_] { RunHandler(press); }, Qt::QueuedConnection);
  }

 private:
  int number_;
  const TImage& mark_;
  std::function<void()> press_;
  std::function<QAccessibleInterface*()> board_;
};

// A lit overlay is part of its number's object (NumberAccessible): on its own it is hidden
// from clients.
class LitOverlayAccessible final : public QAccessibleWidget {
 public:
  explicit LitOverlayAccessible(QWidget& overlay)
      : QAccessibleWidget(&overlay, QAccessible::Graphic) {}
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }
};

}  // namespace

QAccessibleInterface* NewBoardInterface(QWidget& form) {
  return new BoardAccessible(form);
}

QAccessibleInterface* NewNumberInterface(QWidget& field, int number, const TImage& mark,
                                         std::function<void()> press,
                                         std::function<QAccessibleInterface*()> board) {
  return new NumberAccessible(field, number, mark, std::move(press), std::move(board));
}

QAccessibleInterface* NewLitOverlayInterface(QWidget& overlay) {
  return new LitOverlayAccessible(overlay);
}

void NotifyLitChanged(const QWidget& form, int number) {
  if (!QAccessible::isActive()) return;
  QWidget* field = ViewNamed(form, FieldName(number));
  if (!field) return;
  QAccessible::State changed;
  changed.checked = true;
  QAccessibleStateChangeEvent event(field, changed);
  QAccessible::updateAccessibility(&event);
}
