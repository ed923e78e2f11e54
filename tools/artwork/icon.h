#pragma once

#include <QByteArray>
#include <QImage>

// The program's icon: a green roulette wheel with a white ball.

// The window's own icon, 32 × 32 pixels, as an indexed image of 16 colours whose first entry is
// transparent (the corners around the wheel).
QImage DrawWindowIcon();

// The same wheel for menus, docks and software centres: size × size pixels in full colour with
// a transparent background, every length of the 32-pixel design scaled by size / 32.
QImage DrawIcon(int size);

// The same wheel as SVG text, drawn by the same painting code on a 32-unit square, for icon
// themes that scale it to any size.
QByteArray DrawScalableIcon();
