#include <QAccessible>

#include "accessibility/notification_event.h"

// AT-SPI: the notification shows with its new name, as a desktop notification does. The name
// first, so that a client that reads it again on the show finds it.
void RaiseNotification(QAccessibleInterface& notification, const QString&) {
  QAccessibleEvent named(&notification, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent shown(&notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}
