#pragma once

#include <QImage>

// The board's fields, 33 × 33 pixels each, for the numbers 0 … 36.
inline constexpr int kFieldSize = 33;

// A plain field: a black disc inside a thin dark-green ring on black, the numeral in mid grey
// (102, 102, 102) in the middle. Every number looks the same apart from its numeral.
QImage DrawField(int number);

// A lit field: black corners, a bright green ring, a green glow inside that is strongest around
// the numeral, and the numeral in the brightest green (0, 255, 0).
QImage DrawLitField(int number);
