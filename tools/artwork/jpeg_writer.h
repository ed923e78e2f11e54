#pragma once

#include <QByteArray>
#include <QImage>

// Encodes a picture as a progressive JPEG (SOF2): three 8-bit components (YCbCr), no chroma
// subsampling so that thin coloured strokes stay sharp, quality 95, 96 dots per inch times the
// scale the picture was drawn at (1, or 2 for screens of twice the density).
QByteArray EncodeProgressiveJpeg(const QImage& picture, int scale);
