#pragma once

#include <QByteArray>

#include <optional>

// A 16 × 16 progressive JPEG of three components carrying exactly scanCount scans, 1 … 190:
// one DC scan, then AC scans of a single coefficient of a single component each. Every scan
// is valid, so only a bound on the number of scans can refuse the file.
QByteArray JpegWithScans(int scanCount);

// The frame header (SOFn) of a JPEG file, read from its bytes without libjpeg.
struct FrameHeader {
  int marker = 0;  // 0xC0 baseline, 0xC2 progressive, …
  int precision = 0;
  int width = 0;
  int height = 0;
  int components = 0;
};

// The first frame header of bytes, or nothing when the bytes hold none before the first scan.
std::optional<FrameHeader> ReadFrameHeader(const QByteArray& bytes);
