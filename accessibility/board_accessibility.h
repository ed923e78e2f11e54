#pragma once

#include <QAccessible>
#include <functional>

#include "controls/image.h"

class QWidget;

// The board as a screen reader finds it: one panel "Board" whose children are the numbers in
// number order. A number is its field's view (Field_<n>): a check box named n, checked while
// its mark (Field_light[n]) is shown, whose actions, Press and Toggle, each click the number as
// the mouse would (the lit overlay while it is shown, else the field). The lit overlay is no object
// of its own.

// The panel of form's board. It has no widget: the caller registers it with QAccessible and
// deletes it before the form goes.
QAccessibleInterface* NewBoardInterface(QWidget& form);
// The number shown by field, lit while mark is visible; press clicks it, and board gives the
// panel it belongs to.
QAccessibleInterface* NewNumberInterface(QWidget& field, int number, const TImage& mark,
                                         std::function<void()> press,
                                         std::function<QAccessibleInterface*()> board);
// A lit overlay: invisible to clients, since its number stands for it.
QAccessibleInterface* NewLitOverlayInterface(QWidget& overlay);

// Tells an accessibility client that number of the form's board was lit or put out.
void NotifyLitChanged(const QWidget& form, int number);
