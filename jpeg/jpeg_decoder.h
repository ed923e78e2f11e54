#pragma once

#include <QByteArray>
#include <QImage>

#include <stdexcept>

// Thrown when bytes are not a JPEG picture that can be shown; what() says why.
class JpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bounds that keep hostile input from costing unbounded time or memory. A standard progressive
// encoding has 10 scans, and the program's own pictures are at most 424 × 41 pixels.
inline constexpr int kMaxJpegScans = 64;
inline constexpr long long kMaxJpegPixels = 4096LL * 4096LL;

// Decodes a Huffman-coded sequential or progressive JPEG of 8 bits per sample (greyscale, YCbCr
// or RGB) into an RGB888 image of the stored size. Throws JpegError on every error and every
// warning libjpeg reports (so truncated and corrupt data fail), on scans that leave any bit of
// any coefficient unsent (so a file cut between scans fails too), on a zero in a quantisation
// table, on arithmetic coding, on more
// than kMaxJpegScans scans and on more than kMaxJpegPixels pixels.
QImage DecodeJpeg(const QByteArray& bytes);
