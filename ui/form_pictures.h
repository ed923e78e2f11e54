#pragma once

#include <QString>

#include "platform/qt/image_view.h"

// The picture compiled into the program under resource (":/assets/Field_7.jpg"), as a JPEG
// image decoded when it is first painted. Throws std::runtime_error when there is none.
ImageView::Picture FormPicture(const QString& resource);
