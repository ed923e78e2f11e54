#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// A 16 × 16 progressive JPEG of three components carrying exactly scanCount scans, 4 … 190:
// one DC scan, then AC scans of one band of coefficients of one component each, the bands of
// each component together covering 1 … 63. The file is valid and complete, so only a bound on
// the number of scans can refuse it.
QByteArray JpegWithScans(int scanCount);

// One scan of a scan script: the components it codes (0 is Y, 1 Cb, 2 Cr), its spectral
// selection ss … se (0 … 63) and its successive approximation bits ah and al.
struct ScanSpec {
  std::vector<int> components;
  int ss = 0;
  int se = 63;
  int ah = 0;
  int al = 0;
};

// A 16 × 16 JPEG of three components (YCbCr) coded by the given scans, which must together
// send every bit of every coefficient (libjpeg's encoder checks so): progressive when a scan
// codes part of the spectrum or of the bits, else sequential. Arithmetic-coded when asked.
QByteArray JpegWithScript(const std::vector<ScanSpec>& scans, bool arithmetic = false);

// libjpeg's standard progression for three components, ten scans: a first pass of DC
// (al 1), Y AC 1-5 (al 2), Cr and Cb AC (al 1), Y AC 6-63 (al 2), then Y AC refinement
// (al 1) and the refinements to al 0 of DC, Cr, Cb and Y.
QByteArray StandardProgressiveJpeg();

// The bytes of a JPEG up to the end of its first scanCount scans, with an end-of-image marker
// appended: what a file cut short between scans and patched to look whole would hold.
QByteArray KeepScans(const QByteArray& bytes, int scanCount);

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
