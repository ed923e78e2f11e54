/*
 * Stores the message in the form's notification object first and raises it second; a form without
 * an interface of its own is told nothing.
 */
#include <QAccessible>
#include <QWidget>

#include "accessibility/announce.h"
#include "accessibility/form_accessibility.h"
#include "accessibility/notification_event.h"

void Announce(QWidget& form, const QString& message) {
  if (!QAccessible::isActive()) return;
  if (QAccessibleInterface* notification = NotificationWith(form, message)) {
    RaiseNotification(*notification, message);
  }
}

bool AnnouncesWithoutClient() {
  return false;
}
