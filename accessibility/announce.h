#pragma once

class QString;
class QWidget;

// Tells a screen reader message unasked, wherever the keyboard focus is. How depends on the
// system the build is for, each in a file of its own:
// - AT-SPI (Linux): the window's notification takes the message as its name and shows, as a
//   desktop notification does (announce_desktop.cpp, notification_event_atspi.cpp);
// - UI Automation (Windows): the notification raises an event carrying the message
//   (announce_desktop.cpp, notification_event_uia.cpp);
// - a web page: the page's live region takes it (announce_page.cpp).
// On the desktop, nothing is told while no accessibility client is active.
void Announce(QWidget& form, const QString& message);

// Whether messages are told whether or not an accessibility client is active: true on a web
// page, whose screen reader may come and go unseen while the live region is always there.
bool AnnouncesWithoutClient();
