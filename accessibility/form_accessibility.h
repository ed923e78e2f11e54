#pragma once

#include <string>

#include "form/form_description.h"

class QAccessibleInterface;
class QString;
class QWidget;

// What a screen reader finds in the main form, through Qt's accessibility (AT-SPI on Linux):
// - the window, a frame named by its caption;
// - the banner, an image named with its text;
// - the board, a panel "Board" holding one check box per number in number order, named by
//   the number, checked while it is lit, whose Press does what a click on its place does;
// - the progress bar "Prediction", the labels named by their captions (the hit count by what
//   it counts as well: "Hits: 3"), the gauge named in the user's language and labelled by its label
//   (and described as full once it is), the buttons, and the lists named after what they hold;
// - last, the window's notification: no control, but the object through which the window
//   tells a client something unasked (Announce), hidden until it first does.
//
// Installs the interfaces for the main form and its views, found as an AccessibleForm and its
// children; doing it again changes nothing.
void InstallFormAccessibility();

// The window's notification (the last child above), now with message as its name; nothing
// where the form has no interface of its own.
QAccessibleInterface* NotificationWith(QWidget& form, const QString& message);

// What a screen reader calls the label described by label, whose logic's caption is in state:
// its caption without the spaces that pad it, or where the bare caption does not say what it
// counts, its accessible name with the caption for %1 ("Hits: 3").
QString LabelName(const ControlDescription& label, const FormState& state);

// What a screen reader finds for the view of the control named name among form's children;
// nothing while the control has no view.
QAccessibleInterface* InterfaceOf(const QWidget& form, const std::string& name);
