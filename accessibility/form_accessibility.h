#pragma once

#include <string>

class QAccessibleInterface;
class QString;
class QWidget;

// What a screen reader finds in the main form, through Qt's accessibility (AT-SPI on Linux):
// - the window, a frame named by its caption;
// - the banner, an image named with its text;
// - the board, a panel "Board" holding one check box per number in number order, named by
//   the number, checked while it is lit, whose Press does what a click on its place does;
// - the progress bar "Prediction", the labels named by their captions (the hit count by what
//   it counts as well: "Hits: 3"), the gauge named and labelled by its label (and described as
//   full once it is), the buttons, and the lists named after what they hold;
// - last, the window's notification: no control, but the object through which the window
//   tells a client something unasked (Announce), hidden until it first does.
//
// Installs the interfaces for the main form and its views, found as an AccessibleForm and its
// children; doing it again changes nothing.
void InstallFormAccessibility();

// Tells an active accessibility client message unasked: the window's notification takes it as
// its name and shows, as a desktop notification does (AT-SPI), or raises a notification event
// carrying it (UI Automation, on Windows); a screen reader speaks either at once wherever the
// focus is. Does nothing while no client is active. On a web page the message goes to the
// page's live region instead (see AnnouncedToPage).
void Announce(QWidget& form, const QString& message);

// Whether the window lies on a web page. The browser's Qt exposes nothing to a screen reader;
// the page carries a live region of its own, which takes every announcement, whether or not
// anyone listens, as a browser's screen reader may come and go unseen.
bool AnnouncedToPage();

// What a screen reader finds for the view of the control named name among form's children;
// nothing while the control has no view.
QAccessibleInterface* InterfaceOf(const QWidget& form, const std::string& name);
