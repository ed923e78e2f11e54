// The pictures the program carries: read from its own binary through the resource system (this
// test calls no resource initialisation, so it also shows that linking zentavo_assets is enough),
// stored as the program stores them, and showing what a player expects to see.

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>

#include <cstdlib>
#include <vector>

#include "assets/pictures.h"
#include "platform/jpeg/jpeg_image.h"
#include "tests/pictures/jpeg_fixtures.h"

namespace {

struct Picture {
  QString path;
  QSize size;
};

std::vector<Picture> AllJpegPictures() {
  std::vector<Picture> pictures = {{BannerPicturePath(), QSize(424, 41)}};
  for (int n = 0; n <= kHighestFieldNumber; ++n) {
    pictures.push_back({FieldPicturePath(n), QSize(33, 33)});
    pictures.push_back({LitFieldPicturePath(n), QSize(33, 33)});
  }
  return pictures;
}

TEST(EmbeddedPictures, AreProgressiveThreeComponentJpegsThatDecodeToTheirSize) {
  const std::vector<Picture> pictures = AllJpegPictures();
  ASSERT_EQ(pictures.size(), 75u);
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.path.toStdString());
    const QByteArray bytes = ReadResource(picture.path);
    const std::optional<FrameHeader> frame = ReadFrameHeader(bytes);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->marker, 0xC2);
    EXPECT_EQ(frame->precision, 8);
    EXPECT_EQ(frame->components, 3);
    EXPECT_EQ(QSize(frame->width, frame->height), picture.size);

    TJPEGImage image(bytes);
    EXPECT_EQ(image.Image().size(), picture.size);
    EXPECT_EQ(image.Image().format(), QImage::Format_RGB888);
  }
}

TEST(EmbeddedPictures, IconIsA32By32IndexedImageOfAtMost16Colours) {
  const QImage icon = WindowIconPicture();
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
  EXPECT_GT(icon.colorCount(), 1);
  EXPECT_LE(icon.colorCount(), 16);
}

// Counts the pixels that satisfy predicate within 11 pixels of the middle of a 33 × 33 field:
// the numeral's area, well inside the ring (radius 14 and more).
template <typename Predicate>
int CountInsideRing(const QImage& field, Predicate predicate) {
  int count = 0;
  for (int y = 0; y < field.height(); ++y) {
    for (int x = 0; x < field.width(); ++x) {
      const bool inside = (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 11 * 11;
      if (inside && predicate(field.pixelColor(x, y))) ++count;
    }
  }
  return count;
}

// A numeral's strokes cover dozens of pixels; JPEG keeps their inner pixels close to the colour
// they were drawn in. Fewer than this many means the numeral is missing or of another colour.
constexpr int kMinNumeralPixels = 12;

TEST(EmbeddedPictures, PlainNumeralsAreMidGreyAndNothingInsideIsBrighter) {
  for (int n = 0; n <= kHighestFieldNumber; ++n) {
    SCOPED_TRACE(n);
    TJPEGImage field(ReadResource(FieldPicturePath(n)));
    const auto midGrey = [](QColor c) {
      return std::abs(c.red() - 102) <= 14 && std::abs(c.green() - 102) <= 14 &&
             std::abs(c.blue() - 102) <= 14;
    };
    const auto brighter = [](QColor c) {
      return c.red() > 130 || c.green() > 130 || c.blue() > 130;
    };
    EXPECT_GE(CountInsideRing(field.Image(), midGrey), kMinNumeralPixels);
    EXPECT_EQ(CountInsideRing(field.Image(), brighter), 0);
  }
}

TEST(EmbeddedPictures, LitNumeralsAreBrightestGreen) {
  for (int n = 0; n <= kHighestFieldNumber; ++n) {
    SCOPED_TRACE(n);
    TJPEGImage field(ReadResource(LitFieldPicturePath(n)));
    const auto brightGreen = [](QColor c) {
      return c.green() >= 235 && c.red() <= 40 && c.blue() <= 40;
    };
    EXPECT_GE(CountInsideRing(field.Image(), brightGreen), kMinNumeralPixels);
  }
}

}  // namespace
