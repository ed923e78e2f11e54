#pragma once

class QAccessibleInterface;
class QString;

// Tells the active accessibility client that the window's notification now says message, in
// the way its screen readers speak at once.
void RaiseNotification(QAccessibleInterface& notification, const QString& message);
