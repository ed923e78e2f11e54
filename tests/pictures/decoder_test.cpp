// The decoder and TJPEGImage on good and hostile input.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "assets/pictures.h"
#include "jpeg/jpeg_decoder.h"
#include "jpeg/jpeg_image.h"
#include "tests/pictures/jpeg_fixtures.h"

namespace {

// A real picture of the program to start from: 33 × 33, progressive.
QByteArray GoodJpeg() {
  return ReadResource(FieldPicturePath(7));
}

// The offset just past the header of the first scan, where its entropy-coded data begins.
qsizetype FirstScanData(const QByteArray& bytes) {
  const qsizetype scan = bytes.indexOf("\xFF\xDA");
  const int length = static_cast<unsigned char>(bytes[scan + 2]) << 8 |
                     static_cast<unsigned char>(bytes[scan + 3]);
  return scan + 2 + length;
}

QByteArray Truncated() {
  return GoodJpeg().left(GoodJpeg().size() / 2);
}

QByteArray HeadersOnly() {
  return GoodJpeg().left(FirstScanData(GoodJpeg()));
}

// Valid headers over scan data overwritten with bytes that are no Huffman code (and no marker).
QByteArray CorruptScanData() {
  QByteArray bytes = GoodJpeg();
  const qsizetype start = FirstScanData(bytes);
  for (qsizetype i = start; i < start + 40; ++i) {
    bytes[i] = static_cast<char>((0xA5 ^ (i * 37)) & 0xFE);
  }
  return bytes;
}

// The frame header claims 60000 × 60000 pixels over the data of a 33 × 33 picture.
QByteArray HugeDimensions() {
  QByteArray bytes = GoodJpeg();
  const qsizetype frame = bytes.indexOf("\xFF\xC2");
  for (qsizetype i : {frame + 5, frame + 7}) {
    bytes[i] = static_cast<char>(0xEA);
    bytes[i + 1] = static_cast<char>(0x60);
  }
  return bytes;
}

// The first value of the first quantisation table (the luminance DC step) set to zero, which
// no table may hold.
QByteArray ZeroInQuantisationTable() {
  QByteArray bytes = GoodJpeg();
  bytes[bytes.indexOf("\xFF\xDB") + 5] = 0;
  return bytes;
}

// Progressive: the DC and then the AC scan of each component in turn, Y first.
std::vector<ScanSpec> ComponentByComponent() {
  return {{{0}, 0, 0}, {{0}, 1, 63}, {{1}, 0, 0}, {{1}, 1, 63}, {{2}, 0, 0}, {{2}, 1, 63}};
}

// Sequential and not interleaved: one scan of all coefficients for each component.
std::vector<ScanSpec> ScanPerComponent() {
  return {{{0}}, {{1}}, {{2}}};
}

struct BadInput {
  const char* name;
  std::function<QByteArray()> bytes;
  std::string reason;  // Part of the expected message.
};

// Names the row in test output instead of dumping its bytes.
void PrintTo(const BadInput& input, std::ostream* out) {
  *out << input.name;
}

class DecoderRejects : public testing::TestWithParam<BadInput> {};

TEST_P(DecoderRejects, WithAClearMessage) {
  const BadInput& input = GetParam();
  try {
    DecodeJpeg(input.bytes());
    FAIL() << "decoded " << input.name;
  } catch (const JpegError& error) {
    EXPECT_THAT(error.what(), testing::StartsWith("Cannot decode JPEG image: "));
    EXPECT_THAT(error.what(), testing::HasSubstr(input.reason));
  }
}

INSTANTIATE_TEST_SUITE_P(
    BadInputs, DecoderRejects,
    testing::Values(BadInput{"Empty", [] { return QByteArray(); }, "Empty input"},
                    BadInput{"Garbage", [] { return QByteArray("this is not a picture at all"); },
                             "Not a JPEG file"},
                    BadInput{"Truncated", Truncated, "Premature end of JPEG file"},
                    BadInput{"HeadersOnly", HeadersOnly, "Premature end of JPEG file"},
                    BadInput{"CorruptScanData", CorruptScanData, "Corrupt JPEG data"},
                    BadInput{"TooManyScans", [] { return JpegWithScans(kMaxJpegScans + 1); },
                             "more than " + std::to_string(kMaxJpegScans) + " scans"},
                    BadInput{"HugeDimensions", HugeDimensions, "too large (60000 x 60000 pixels)"},
                    // Cut between scans, closed with an end marker: no warning, parts missing.
                    BadInput{"CutAfterFirstScan", [] { return KeepScans(GoodJpeg(), 1); },
                             "incomplete: scans are missing for component 0"},
                    BadInput{"CutBeforeLastRefinement",
                             [] { return KeepScans(StandardProgressiveJpeg(), 9); },
                             "incomplete: scans are missing for component 0"},
                    BadInput{"MissingColourScans",
                             [] { return KeepScans(JpegWithScript(ComponentByComponent()), 2); },
                             "incomplete: scans are missing for component 1"},
                    BadInput{"SequentialMissingAComponentScan",
                             [] { return KeepScans(JpegWithScript(ScanPerComponent()), 2); },
                             "incomplete: scans are missing for component 2"},
                    BadInput{"ZeroInQuantisationTable", ZeroInQuantisationTable,
                             "zero in the quantisation table of component 0"},
                    BadInput{"ArithmeticCoded",
                             [] {
                               return JpegWithScript({{{0, 1, 2}}}, true);
                             },
                             "arithmetic-coded JPEG images are not supported"}),
    [](const testing::TestParamInfo<BadInput>& row) { return row.param.name; });

TEST(Decoder, AcceptsAsManyScansAsTheBound) {
  const QImage image = DecodeJpeg(JpegWithScans(kMaxJpegScans));
  EXPECT_EQ(image.size(), QSize(16, 16));
}

// The same files as the rows above that cut scans, with all their scans kept: the cut alone
// makes those fail.
TEST(Decoder, AcceptsEveryScanLayoutWhenAllScansArePresent) {
  struct Case {
    const char* name;
    QByteArray bytes;
    int scans;
    QSize size;
  };
  const std::vector<Case> cases = {
      {"standard progression", StandardProgressiveJpeg(), 10, QSize(16, 16)},
      {"component by component", JpegWithScript(ComponentByComponent()), 6, QSize(16, 16)},
      {"scan per component", JpegWithScript(ScanPerComponent()), 3, QSize(16, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = KeepScans(c.bytes, c.scans);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(DecodeJpeg(bytes).size(), c.size);
  }
}

TEST(Decoder, DecodesToRgb888AtTheStoredSize) {
  const QImage image = DecodeJpeg(GoodJpeg());
  EXPECT_EQ(image.format(), QImage::Format_RGB888);
  EXPECT_EQ(image.size(), QSize(33, 33));
}

TEST(JpegImage, DecodesOnceAndKeepsTheImage) {
  TJPEGImage picture(GoodJpeg());
  const QImage& first = picture.Image();
  const qint64 key = first.cacheKey();
  const QImage& second = picture.Image();
  // A second decode would produce a new image with a new cache key.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.cacheKey(), key);
  EXPECT_EQ(second.size(), QSize(33, 33));
}

TEST(JpegImage, FailsOnEveryCallWithTheSameMessage) {
  TJPEGImage picture(Truncated());  // Constructing it does not decode yet, so does not throw.
  std::string firstMessage;
  try {
    picture.Image();
    FAIL() << "decoded a truncated picture";
  } catch (const JpegError& error) {
    firstMessage = error.what();
  }
  try {
    picture.Image();
    FAIL() << "decoded a truncated picture on the second call";
  } catch (const JpegError& error) {
    EXPECT_EQ(error.what(), firstMessage);
  }
}

}  // namespace
