#pragma once

#include <QImage>

// The program's icon: a green roulette wheel with a white ball, 32 × 32 pixels, as an indexed
// image of 16 colours whose first entry is transparent (the corners around the wheel).
QImage DrawIcon();
