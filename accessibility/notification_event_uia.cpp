#include <QAccessible>

#include "accessibility/notification_event.h"

// UI Automation has no use for the show: Qt raises a notification event carrying the text for a
// value change whose value is a string (where Windows' UI Automation lacks that event, before
// Windows 10 1709, a change of the value property instead).
void RaiseNotification(QAccessibleInterface& notification, const QString& message) {
  QAccessibleValueChangeEvent told(&notification, message);
  QAccessible::updateAccessibility(&told);
}
