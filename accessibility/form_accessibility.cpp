#include "accessibility/form_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "accessibility/accessible_children.h"
#include "accessibility/accessible_form.h"
#include "accessibility/board_accessibility.h"
#ifdef Q_OS_WASM
#include "accessibility/page_live_region.h"
#endif
#include "form/form_description.h"
#include "views/label_view.h"

QAccessibleInterface* InterfaceOf(const QWidget& form, const std::string& name) {
  QWidget* view = ViewNamed(form, name);
  return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

namespace {

const ControlDescription* DescriptionOf(const QObject& view) {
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
    if (message_.isEmpty() || !form_ || !form_->isVisible()) state.invisible = true;
    return state;
  }

 private:
  QPointer<QWidget> form_;
  QString message_;
};

// The window: a frame named by its caption, whose children are its views in description
// order, with the board's fields and lit overlays replaced by the board's panel, and then its
// notification.
class FormAccessible final : public QAccessibleWidget {
 public:
  explicit FormAccessible(QWidget& form)
      : QAccessibleWidget(&form, QAccessible::Window),
        board_(QAccessible::registerAccessibleInterface(NewBoardInterface(form))),
        notification_(QAccessible::registerAccessibleInterface(new NotificationAccessible(form))) {}
  ~FormAccessible() override {
    QAccessible::deleteAccessibleInterface(notification_);
    QAccessible::deleteAccessibleInterface(board_);
  }
  FormAccessible(const FormAccessible&) = delete;
  FormAccessible& operator=(const FormAccessible&) = delete;

  QAccessibleInterface* Board() const { return QAccessible::accessibleInterface(board_); }
  NotificationAccessible* Notification() const {
    return static_cast<NotificationAccessible*>(QAccessible::accessibleInterface(notification_));
  }

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface* child(int index) const override { return ChildAt(Children(), index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IndexOfChild(Children(), child);
  }

 private:
  std::vector<QAccessibleInterface*> Children() const {
    std::vector<QAccessibleInterface*> children;
    for (const ControlDescription& control : FormDescription()) {
      if (control.fieldOf == 0) children.push_back(Board());
      if (control.fieldOf || control.markOf) continue;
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

// A label, named by its caption without the spaces that pad it, or where the bare caption
// does not say what it counts, by counts with the caption for %1 ("Hits: 3"). A label that
// names another control says so (a label-for relation).
class LabelAccessible final : public QAccessibleWidget {
 public:
  LabelAccessible(LabelView& label, QString counts)
      : QAccessibleWidget(&label, QAccessible::StaticText), counts_(std::move(counts)) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString caption = static_cast<LabelView*>(widget())->Caption().trimmed();
    return counts_.isEmpty() ? caption : counts_.arg(caption);
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> related;
    if (!(match & QAccessible::Labelled)) return related;
    const std::string name = widget()->objectName().toStdString();
    for (const ControlDescription& control : FormDescription()) {
      if (control.labelledBy != name) continue;
      if (QAccessibleInterface* labelled = InterfaceOf(*widget()->parentWidget(), control.name)) {
        related.append({labelled, QAccessible::Labelled});
      }
    }
    return related;
  }

 private:
  QString counts_;
};

// A value shown as a bar: the progress bar and the gauge. The user cannot change it.
class ValueAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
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
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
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
  QStringList actionNames() const override { return {}; }

  QVariant currentValue() const override { return range_.current(); }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return range_.max; }
  QVariant minimumValue() const override { return range_.min; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  QAccessibleInterface* Label() const {
    if (labelledBy_.empty()) return nullptr;
    return InterfaceOf(*widget()->parentWidget(), labelledBy_);
  }

  Range range_;
  std::string labelledBy_;
  QString name_;
};

QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* view = static_cast<QWidget*>(object);
  if (dynamic_cast<AccessibleForm*>(view)) return new FormAccessible(*view);
  QWidget* form = view->parentWidget();
  auto* accessibleForm = dynamic_cast<AccessibleForm*>(form);
  const ControlDescription* control = accessibleForm ? DescriptionOf(*view) : nullptr;
  if (!control) return nullptr;
  FormState& controls = accessibleForm->Controls();
  switch (control->kind) {
    case ControlKind::kPicture:
      if (control->fieldOf) {
        return NewNumberInterface(
            *view, *control->fieldOf, controls.Field_light.at(*control->fieldOf), [form] {
              return static_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(form))
                  ->Board();
            });
      }
      if (control->markOf) return NewLitOverlayInterface(*view);
      return new NamedAccessible(*view, QAccessible::Graphic, AccessibleName(*control));
    case ControlKind::kLabel:
      if (auto* label = dynamic_cast<LabelView*>(view)) {
        return new LabelAccessible(*label, AccessibleName(*control));
      }
      return nullptr;
    case ControlKind::kProgressBar: {
      const TProgressBar& bar = controls.*control->progressBar;
      return new ValueAccessible(*view,
                                 {[&bar] { return bar.Position(); }, bar.Min(), bar.Max(), true},
                                 control->labelledBy, AccessibleName(*control));
    }
    case ControlKind::kGauge: {
      const TCGauge& gauge = controls.*control->gauge;
      return new ValueAccessible(*view,
                                 {[&gauge] { return gauge.PercentDone(); }, 0, 100, false, true},
                                 control->labelledBy, AccessibleName(*control));
    }
    case ControlKind::kButton:
    case ControlKind::kMemo:
      // Qt's own interfaces for a push button and a text edit; a list's name is set on it.
      return nullptr;
  }
  return nullptr;
}

}  // namespace

void InstallFormAccessibility() {
  QAccessible::installFactory(CreateInterface);
}

bool AnnouncedToPage() {
#ifdef Q_OS_WASM
  return true;
#else
  return false;
#endif
}

void Announce(QWidget& form, const QString& message) {
#ifdef Q_OS_WASM
  TellPage(message);
  return;
#endif
  if (!QAccessible::isActive()) return;
  auto* window = dynamic_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(&form));
  if (!window) return;
  NotificationAccessible* notification = window->Notification();
  notification->SetMessage(message);
#ifdef Q_OS_WIN
  // UI Automation has no use for the show: Qt raises a notification event carrying the text
  // for a value change whose value is a string (where Windows' UI Automation lacks that event,
  // before Windows 10 1709, a change of the value property instead).
  QAccessibleValueChangeEvent told(notification, message);
  QAccessible::updateAccessibility(&told);
#else
  // The new name first, so that a client that reads it again on the show finds it.
  QAccessibleEvent named(notification, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent shown(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
#endif
}
