#pragma once

#include <QColor>

#include "platform/colors.h"

inline QColor ToQColor(TColor color) {
  return QColor(color.r, color.g, color.b);
}
