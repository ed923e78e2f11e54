// The pictures the program carries: read from its own binary through the resource system (this
// test calls no resource initialisation, so it also shows that linking zentavo_assets is enough),
// stored as the program stores them, and showing what a player expects to see.

#include <gtest/gtest.h>

#include <QImage>
#include <QSize>

#include <cstdlib>
#include <vector>

#include "assets/pictures.h"
#include "jpeg/jpeg_image.h"
#include "tests/pictures/jpeg_fixtures.h"

namespace {

struct Picture {
  QString path;
  QSize size;
};

// The 75 pictures at the design resolution.
std::vector<Picture> DesignPictures() {
  std::vector<Picture> pictures = {{BannerPicturePath(), QSize(424, 41)}};
  for (int n = 0; n <= kHighestFieldNumber; ++n) {
    pictures.push_back({FieldPicturePath(n), QSize(33, 33)});
    pictures.push_back({LitFieldPicturePath(n), QSize(33, 33)});
  }
  return pictures;
}

// Those 75 and the same at twice the resolution.
std::vector<Picture> AllJpegPictures() {
  std::vector<Picture> pictures = DesignPictures();
  for (const Picture& picture : DesignPictures()) {
    pictures.push_back({DoubleResolutionPath(picture.path), picture.size * 2});
  }
  return pictures;
}

TEST(EmbeddedPictures, AreProgressiveThreeComponentJpegsThatDecodeToTheirSize) {
  const std::vector<Picture> pictures = AllJpegPictures();
  ASSERT_EQ(pictures.size(), 150u);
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

// The field's pixels that satisfy predicate within 11 pixels (at the design resolution) of its
// middle, the numeral's area well inside the ring (radius 14 and more), in units of one design
// pixel: a field at twice the resolution counts each of its pixels as a quarter.
template <typename Predicate>
double CountInsideRing(const QImage& field, Predicate predicate) {
  const int scale = field.width() / 33;
  const double middle = (field.width() - 1) / 2.0;
  const double radius = 11 * scale;
  int count = 0;
  for (int y = 0; y < field.height(); ++y) {
    for (int x = 0; x < field.width(); ++x) {
      const bool inside =
          (x - middle) * (x - middle) + (y - middle) * (y - middle) <= radius * radius;
      if (inside && predicate(field.pixelColor(x, y))) ++count;
    }
  }
  return static_cast<double>(count) / (scale * scale);
}

// A numeral's strokes cover dozens of pixels; JPEG keeps their inner pixels close to the colour
// they were drawn in. Fewer than this many means the numeral is missing or of another colour.
constexpr int kMinNumeralPixels = 12;

// The picture at path (a design-resolution path) drawn at scale 1 or 2, decoded.
QImage Decoded(const QString& path, int scale) {
  TJPEGImage field(ReadResource(scale == 1 ? path : DoubleResolutionPath(path)));
  return field.Image();
}

class FieldsAtScale : public testing::TestWithParam<int> {};

TEST_P(FieldsAtScale, PlainNumeralsAreMidGreyAndNothingInsideIsBrighter) {
  for (int n = 0; n <= kHighestFieldNumber; ++n) {
    SCOPED_TRACE(n);
    const QImage field = Decoded(FieldPicturePath(n), GetParam());
    const auto midGrey = [](QColor c) {
      return std::abs(c.red() - 102) <= 14 && std::abs(c.green() - 102) <= 14 &&
             std::abs(c.blue() - 102) <= 14;
    };
    const auto brighter = [](QColor c) {
      return c.red() > 130 || c.green() > 130 || c.blue() > 130;
    };
    EXPECT_GE(CountInsideRing(field, midGrey), kMinNumeralPixels);
    EXPECT_EQ(CountInsideRing(field, brighter), 0);
  }
}

TEST_P(FieldsAtScale, LitNumeralsAreBrightestGreen) {
  for (int n = 0; n <= kHighestFieldNumber; ++n) {
    SCOPED_TRACE(n);
    const QImage field = Decoded(LitFieldPicturePath(n), GetParam());
    const auto brightGreen = [](QColor c) {
      return c.green() >= 235 && c.red() <= 40 && c.blue() <= 40;
    };
    EXPECT_GE(CountInsideRing(field, brightGreen), kMinNumeralPixels);
  }
}

INSTANTIATE_TEST_SUITE_P(EmbeddedPictures, FieldsAtScale, testing::Values(1, 2));

// Mean difference of two same-sized pictures over all channels, 0 … 255.
double MeanAbsoluteDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QColor p = a.pixelColor(x, y);
      const QColor q = b.pixelColor(x, y);
      sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
             std::abs(p.blue() - q.blue());
    }
  }
  return sum / (3.0 * a.width() * a.height());
}

// Every picture at twice the resolution, reduced to the design size, shows what the design
// picture shows: the same ring, glow, numeral and banner in the same places. Reduced pictures
// differ from the design ones by 2 … 5 on average (the design numerals are hinted to their own
// pixel grid); a field of the other kind, or a ring or numeral out of place, differs by far more.
TEST(EmbeddedPictures, DoubleResolutionPicturesShowTheDesignPictures) {
  for (const Picture& picture : DesignPictures()) {
    SCOPED_TRACE(picture.path.toStdString());
    const QImage design = Decoded(picture.path, 1);
    const QImage reduced =
        Decoded(picture.path, 2)
            .scaled(picture.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(MeanAbsoluteDifference(reduced, design), 6);
  }
}

}  // namespace
