#pragma once

#include <QImage>

// The board's fields, 33 × 33 pixels each at the design resolution, for the numbers 0 … 36.
// scale is 1 for that resolution or 2 for screens of twice the density (66 × 66): every length
// of the drawing is multiplied by it and the numerals are set at the larger size, so that the
// larger picture shows the same field in finer detail rather than enlarged pixels.
inline constexpr int kFieldSize = 33;

// A plain field: a black disc inside a thin dark-green ring on black, the numeral in mid grey
// (102, 102, 102) in the middle. Every number looks the same apart from its numeral.
QImage DrawField(int number, int scale);

// A lit field: black corners, a bright green ring, a green glow inside that is strongest around
// the numeral, and the numeral in the brightest green (0, 255, 0).
QImage DrawLitField(int number, int scale);
