#include "accessibility/form_screen_reader.h"

#include <QWidget>
#include <utility>

#include "accessibility/announce.h"
#include "accessibility/form_accessibility.h"
#include "views/error_box.h"

FormScreenReader::FormScreenReader(QWidget& form, FormLogic& logic,
                                   std::function<void()> needEveryView)
    : form_(form),
      needEveryView_(std::move(needEveryView)),
      announcements_(logic, [&form](const QString& message) { Announce(form, message); }) {
  InstallFormAccessibility();
  QAccessible::installActivationObserver(this);
  if (AnnouncesWithoutClient()) announcements_.Follow();
}

FormScreenReader::~FormScreenReader() {
  QAccessible::removeActivationObserver(this);
}

void FormScreenReader::WindowShown() {
  // Asked once the window is on its way to the screen: the first question makes Qt set up its
  // accessibility bridge, which the window need not wait for. A client that the bridge finds
  // later is reported to accessibilityActiveChanged.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (QAccessible::isActive()) ClientActive();
      },
      Qt::QueuedConnection);
}

void FormScreenReader::accessibilityActiveChanged(bool active) {
  if (!active) return;
  ClientActive();
  // Qt tells the client of nothing until its bridge is up, right after this: the window's
  // activation and the focus that came before are told again then.
  QMetaObject::invokeMethod(
      this, [this] { RepeatActivation(); }, Qt::QueuedConnection);
}

void FormScreenReader::ClientActive() {
  RunHandler(needEveryView_);
  announcements_.Follow();
}

void FormScreenReader::RepeatActivation() {
  if (!QAccessible::isActive() || !form_.isActiveWindow()) return;
  QAccessible::State activated;
  activated.active = true;
  QAccessibleStateChangeEvent active(&form_, activated);
  QAccessible::updateAccessibility(&active);
  if (QWidget* focus = form_.focusWidget()) {
    QAccessibleEvent focused(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }
}
