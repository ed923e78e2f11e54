#pragma once

#include <QImage>

// The banner across the top of the window, 424 × 41 pixels at the design resolution: faint grey
// diagonal strokes on black that grow towards the right, the title in glowing green capitals at
// the left with a small wheel emblem beside it and a thin green rule beneath, and two short
// lines of small green text right-aligned at the right edge. scale is 1, or 2 for screens of
// twice the density (848 × 82, every length doubled and the text set at twice the size).
QImage DrawBanner(int scale);
