#pragma once

#include <QWidget>

#include "engine/form_state.h"
#include "form/form_description.h"
#include "views/image_view.h"

// Makes the view of control, a child of form named and placed as the description says, over
// the logic's control that holds its state. A picture shows picture; a board field and a lit
// overlay perform the click of their picture in the logic (Field[n], Field_light[n]), which
// the logic wires to its handler. The view is not shown yet.
QWidget* MakeControlView(const ControlDescription& control, FormState& controls,
                         ImageView::Picture picture, QWidget& form);
