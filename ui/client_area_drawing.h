#pragma once

#include <QPainter>
#include <QWidget>
#include <cstddef>
#include <vector>

#include "views/image_view.h"

// Draws the first count controls of FormDescription() (those of the designed client area) onto
// form's painter as their views would draw them, before the views exist: in stacking order,
// each clipped to its control, a picture from pictures (by place in the description; the lit
// overlays, hidden at start, are left out) and the progress bar empty. A picture that cannot
// be drawn is reset to nullptr, and its error shown after the paint, as its view would show it.
void DrawClientArea(QPainter& painter, QWidget& form, std::vector<ImageView::Picture>& pictures,
                    std::size_t count);
