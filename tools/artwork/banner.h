#pragma once

#include <QImage>

// The banner across the top of the window, 424 × 41 pixels: faint grey diagonal strokes on black
// that grow towards the right, the title in glowing green capitals at the left with a small wheel
// emblem beside it and a thin green rule beneath, and two short lines of small green text
// right-aligned at the right edge.
QImage DrawBanner();
