#pragma once

#include <QString>

#include "views/image_view.h"

// The picture compiled into the program under resource (":/assets/Field_7.jpg"), as a JPEG
// image decoded the first time it is asked for (when it is first painted, or ahead of that on
// another thread: it serves one thread at a time). Throws std::runtime_error when there is none.
//
// On a screen whose device pixel ratio is above 1 it paints the same picture drawn at twice the
// resolution (":/assets/Field_7@2x.jpg") instead. That one is looked up and decoded only when
// such a screen first paints it, so a window on a 1x screen never spends time or memory on it;
// a missing or broken one is then reported like a broken picture.
ImageView::Picture FormPicture(const QString& resource);
