#pragma once

#include <QColor>
#include <QImage>

// A glow is a soft halo around a shape: the shape's coverage, blurred, added onto a picture.

// Returns a blurred copy of a Grayscale8 coverage mask (white = covered). Three box blurs of the
// given radius in pixels approximate a Gaussian; pixels beyond the edges count as uncovered.
QImage BlurMask(const QImage& mask, int radius);

// Adds color × strength × coverage onto the picture, channel by channel, capped at 255.
// The mask must have the picture's size. strength is in 0 … 1 (or above, to saturate sooner).
void AddGlow(QImage& picture, const QImage& mask, QColor color, double strength);
