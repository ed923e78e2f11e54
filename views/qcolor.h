/*
 * Turns a TColor into a fully opaque QColor, channel by channel.
 */
#pragma once

#include <QColor>

#include "controls/colors.h"

inline QColor ToQColor(TColor color) {
  return QColor(color.r, color.g, color.b);
}
