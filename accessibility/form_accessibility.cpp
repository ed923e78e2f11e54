/*
 * Builds the tree of objects that Qt hands to accessibility clients for the form. Qt calls the
 * installed factory with a widget: the form gets the window's object, and a view that is its
 * direct child gets one chosen by the kind in its description, matched by object name. These
 * objects hold references into the logic and the description and compute names and values when
 * asked, so both must outlive them. The board's panel and the notification have no widget, so the
 * window's object registers them, finds them again by id and deletes them.
 */
#include "accessibility/form_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "accessibility/accessible_children.h"
#include "accessibility/accessible_form.h"
#include "accessibility/board_accessibility.h"
#include "form/form_description.h"

QAccessibleInterface* InterfaceOf(const QWidget& form, const std::string& name) {
  QWidget* view = ViewNamed(form, name);
  // Qt makes the interface at the first query, caches it and owns it, so callers must not delete
  // the result.
  return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

namespace {

// Matches on the object name, so a view whose name is in no description gives nullptr and is left
// to Qt. The interfaces keep a reference to the entry found, so the list behind FormDescription()
// must last as long as they do.
const ControlDescription* DescriptionOfView(const QObject& view) {
  const std::string name = view.objectName().toStdString();
  for (const ControlDescription& control : FormDescription()) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

// The window's notification: an object of no control whose name is the last message the
// window told a client (see Announce), hidden until there is one. It takes no space.
class NotificationAccessible final : public QAccessibleInterface {
 public:
  explicit NotificationAccessible(QWidget& form) : form_(&form) {}

  void SetMessage(const QString& message) { message_ = message; }

  bool isValid() const override { return form_; }
  // With no object behind it, Qt cannot find this interface through a widget; it is reached by the
  // id it was registered under.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return form_ ? QAccessible::queryAccessibleInterface(form_) : nullptr;
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? message_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    // An empty message hides it again, and so does a form that is gone or not visible.
    if (message_.isEmpty() || !form_ || !form_->isVisible()) state.invisible = true;
    return state;
  }

 private:
  // Becomes null when the form is destroyed, which turns isValid() false and the window and parent
  // null instead of leaving a dangling pointer.
  QPointer<QWidget> form_;
  QString message_;
};

// The window: a frame named by its caption, whose children are its views in description
// order, with the board's fields and lit overlays replaced by the board's panel, and then its
// notification.
class FormAccessible final : public QAccessibleWidget {
 public:
  // Registering gives Qt ownership of both interfaces and yields the ids by which Board() and
  // Notification() look them up.
  explicit FormAccessible(QWidget& form)
      : QAccessibleWidget(&form, QAccessible::Window),
        board_(QAccessible::registerAccessibleInterface(NewBoardInterface(form))),
        notification_(QAccessible::registerAccessibleInterface(new NotificationAccessible(form))) {}
  // Qt drops a widget's interface along with the widget, but these two have no widget, so they are
  // deleted here. A copy of this object would delete the same ids twice, hence no copying.
  ~FormAccessible() override {
    QAccessible::deleteAccessibleInterface(notification_);
    QAccessible::deleteAccessibleInterface(board_);
  }
  FormAccessible(const FormAccessible&) = delete;
  FormAccessible& operator=(const FormAccessible&) = delete;

  QAccessibleInterface* Board() const { return QAccessible::accessibleInterface(board_); }
  NotificationAccessible* Notification() const {
    // The cast holds because the constructor registered a NotificationAccessible under this id.
    return static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(notification_));
  }

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override { return ChildAt(Children(), index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IndexOfChild(Children(), child);
  }

 private:
  // Built afresh at each call, so a view created or removed since then is reflected. childCount(),
  // child() and indexOfChild() all go through it and so agree on the order.
  std::vector<QAccessibleInterface*> Children() const {
    std::vector<QAccessibleInterface*> children;
    for (const ControlDescription& control : FormDescription()) {
      if (const PictureControl* picture = control.As<PictureControl>()) {
        // fieldOf is optional, and an empty one does not equal 0, so the panel goes in at the
        // entry for number 0. The next test asks whether a number is present, not whether it is
        // nonzero: an entry for 0 adds the panel and is skipped, one for 5 is just skipped, and a
        // plain picture goes on to be added as a view.
        if (picture->fieldOf == 0) children.push_back(Board());
        if (picture->fieldOf || picture->markOf) continue;
      }
      if (QAccessibleInterface* view = InterfaceOf(*widget(), control.name)) {
        children.push_back(view);
      }
    }
    children.push_back(Notification());
    return children;
  }

  QAccessible::Id board_;
  QAccessible::Id notification_;
};

// A view with a fixed role and name.
class NamedAccessible final : public QAccessibleWidget {
 public:
  NamedAccessible(QWidget& view, QAccessible::Role role, QString name)
      : QAccessibleWidget(&view, role), name_(std::move(name)) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? name_ : QAccessibleWidget::text(t);
  }

 private:
  QString name_;
};

// A label, named as LabelName says. A label that names another control says so (a label-for
// relation).
class LabelAccessible final : public QAccessibleWidget {
 public:
  // Keeps the state by reference and works out the name at each request, so a changed caption is
  // read without updating this object.
  LabelAccessible(QWidget& label, const ControlDescription& control, const FormState& state)
      : QAccessibleWidget(&label, QAccessible::StaticText), control_(control), state_(state) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? LabelName(control_, state_) : QAccessibleWidget::text(t);
  }
  // The counterpart of ValueAccessible::relations(): Labelled marks the returned object as the one
  // this label names, while Label there marks the returned object as the label. Both directions
  // rest on the gauge's labelledBy, so they cannot disagree. match is a set of flags, and a gauge
  // that has no view yet is left out.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related;
    if (!(match & QAccessible::Labelled)) return related;
    for (const ControlDescription& control : FormDescription()) {
      const GaugeControl* gauge = control.As<GaugeControl>();
      if (!gauge || gauge->labelledBy != control_.name) continue;
      if (QAccessibleInterface* labelled = InterfaceOf(*widget()->parentWidget(), control.name)) {
        related.append({labelled, QAccessible::Labelled});
      }
    }
    return related;
  }

 private:
  const ControlDescription& control_;
  const FormState& state_;
};

// A value shown as a bar: the progress bar and the gauge. The user cannot change it.
class ValueAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  // The value is a function so that it is read anew at each request; min and max are copied once,
  // when the interface is made.
  struct Range {
    std::function<int()> current;
    int min;
    int max;
    // Whether the value reads as a count of max ("12 of 18") rather than as a bare number.
    bool readsAsCount = false;
    // Whether the bar is described as full at max.
    bool tellsFull = false;
  };
  ValueAccessible(QWidget& view, Range range, std::string labelledBy, QString name)
      : QAccessibleWidget(&view, QAccessible::ProgressBar),
        range_(std::move(range)),
        labelledBy_(std::move(labelledBy)),
        name_(std::move(name)) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    // Clients reach the value through this pointer. The cast is needed because the value interface
    // is the second base: its part of the object lies at another address than the start, and void*
    // would lose the difference.
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        // Its own name, in the user's language, where it has one; else its label's.
        if (!name_.isEmpty()) return name_;
        if (QAccessibleInterface* label = Label()) return label->text(QAccessible::Name);
        return name_;
      case QAccessible::Value:
      case QAccessible::Description:
        // Qt's bridge offers no value text to AT-SPI clients, so the description carries it.
        if (range_.readsAsCount) {
          //: How far a prediction is: %1 of its %2 numbers are lit ("12 of 18").
          return QCoreApplication::translate("FormAccessibility", "%1 of %2")
              .arg(range_.current())
              .arg(range_.max);
        }
        // For the gauge, with a max of 100, a reading of 100 gives "full", while 85 falls through
        // to an empty text and leaves clients the number from currentValue().
        if (range_.tellsFull && range_.current() >= range_.max) {
          //: The emotion-control gauge, once it reads 100 percent.
          return QCoreApplication::translate("FormAccessibility", "full");
        }
        return QString();
      default:
        return QAccessibleWidget::text(t);
    }
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related;
    if (match & QAccessible::Label) {
      if (QAccessibleInterface* label = Label()) related.append({label, QAccessible::Label});
    }
    return related;
  }
  // Drops the focus action that QAccessibleWidget offers for a widget that can take the focus.
  QStringList actionNames() const override { return {}; }

  QVariant currentValue() const override { return range_.current(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return range_.max; }
  QVariant minimumValue() const override { return range_.min; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  // Gives nullptr where no label is named, as for the progress bar, or where the label has no view
  // yet. Views are direct children of the form, so the label is looked up among the parent's
  // children.
  QAccessibleInterface* Label() const {
    if (labelledBy_.empty()) return nullptr;
    return InterfaceOf(*widget()->parentWidget(), labelledBy_);
  }

  Range range_;
  std::string labelledBy_;
  QString name_;
};

// Makes the interface of one kind of control's view, or nullptr where Qt's own serves.
class InterfaceMaker {
 public:
  InterfaceMaker(QWidget& view, const ControlDescription& control, FormLogic& logic)
      : view_(view), control_(control), logic_(logic) {}

  QAccessibleInterface* operator()(const PictureControl& picture) const {
    if (const std::optional<int> number = picture.fieldOf) {
      QWidget* form = view_.parentWidget();
      // The callbacks outlive this maker, which is a temporary in CreateInterface(). They
      // therefore capture the logic itself and a copy of the number, not this or its members.
      FormLogic& logic = logic_;
      return NewNumberInterface(
          view_, *number, logic.controls.Field_light.at(*number),
          [&logic, n = *number] { logic.ClickNumber(n); },
          [form] {
            // Asked for at each call, since a number may be queried before the window's object
            // exists; the query then creates it. The cast holds because the factory gives a
            // FormAccessible to any AccessibleForm, and the parent was checked to be one.
            return static_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(form))
                ->Board();
          });
    }
    if (picture.markOf) return NewLitOverlayInterface(view_);
    return new NamedAccessible(view_, QAccessible::Graphic, AccessibleName(control_));
  }
  QAccessibleInterface* operator()(const LabelControl&) const {
    return new LabelAccessible(view_, control_, logic_.controls);
  }
  QAccessibleInterface* operator()(const ProgressBarControl& control) const {
    const TProgressBar& bar = logic_.controls.*control.progressBar;
    return new ValueAccessible(view_,
                               {[&bar] { return bar.Position(); }, bar.Min(), bar.Max(), true}, {},
                               AccessibleName(control_));
  }
  QAccessibleInterface* operator()(const GaugeControl& control) const {
    const TCGauge& gauge = logic_.controls.*control.gauge;
    return new ValueAccessible(view_,
                               {[&gauge] { return gauge.PercentDone(); }, 0, 100, false, true},
                               control.labelledBy, AccessibleName(control_));
  }
  // Qt's own interfaces for a push button and a text edit; a list's name is set on it.
  QAccessibleInterface* operator()(const ButtonControl&) const { return nullptr; }
  QAccessibleInterface* operator()(const MemoControl&) const { return nullptr; }

 private:
  QWidget& view_;
  const ControlDescription& control_;
  FormLogic& logic_;
};

// The class name is ignored, as the object's type and place decide. Returning nullptr lets Qt go
// on to its other factories and its own interfaces.
QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* view = static_cast<QWidget*>(object);
  if (dynamic_cast<AccessibleForm*>(view)) return new FormAccessible(*view);
  // A widget without a parent gives a null form here, and so does one nested deeper than the
  // form's direct children, such as a part inside a list. Without a form there is no control, so
  // form is not null once control has been found.
  auto* form = dynamic_cast<AccessibleForm*>(view->parentWidget());
  const ControlDescription* control = form ? DescriptionOfView(*view) : nullptr;
  if (!control) return nullptr;
  // The visit needs an overload for each kind in the variant, so a new kind of control must get
  // one in InterfaceMaker.
  return std::visit(InterfaceMaker(*view, *control, form->Logic()), control->kind);
}

}  // namespace

// Must run before the form or its views are first queried: Qt caches the interface it makes for an
// object and would keep its own.
void InstallFormAccessibility() {
  QAccessible::installFactory(CreateInterface);
}

// Replaces the previous message and raises no event; that is left to the caller. The cast gives
// null where the form's interface is missing or of another class.
QAccessibleInterface* NotificationWith(QWidget& form, const QString& message) {
  auto* window = dynamic_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(&form));
  if (!window) return nullptr;
  NotificationAccessible* notification = window->Notification();
  notification->SetMessage(message);
  return notification;
}

QString LabelName(const ControlDescription& label, const FormState& state) {
  // Throws if the description is not that of a label.
  const LabelControl& control = std::get<LabelControl>(label.kind);
  // A label bound to the logic takes its current caption from state; one without a binding has the
  // fixed caption of its description.
  const QString caption =
      (control.label ? QString::fromStdString((state.*control.label).Caption()) : control.caption)
          .trimmed();
  const QString counts = AccessibleName(label);
  // With the caption " 3 " and the accessible name "Hits: %1", trimming gives "3" and the result
  // is "Hits: 3"; with no accessible name it is just "3".
  return counts.isEmpty() ? caption : counts.arg(caption);
}
