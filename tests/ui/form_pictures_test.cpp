// Which stored picture the form paints for a screen's device pixel ratio. The fixture resources
// (see CMakeLists.txt) tell the two resolutions apart: plain.jpg has no double-resolution
// picture, and broken.jpg cannot be decoded while broken@2x.jpg can. A picture that is looked up
// or decoded where it should not be shows up as a failure.

#include <QtTest>
#include <stdexcept>

#include "assets/pictures.h"
#include "jpeg/jpeg_image.h"
#include "ui/form_pictures.h"

class FormPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void PictureForRatio_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");  // Invalid: the picture fails.
    QTest::newRow("1x never looks for the double resolution")
        << ":/fixtures/plain.jpg" << 1.0 << QSize(33, 33);
    QTest::newRow("2x takes the double resolution") << ":/fixtures/plain.jpg" << 2.0 << QSize();
    QTest::newRow("1x decodes the design resolution") << ":/fixtures/broken.jpg" << 1.0 << QSize();
    QTest::newRow("2x never decodes the design resolution")
        << ":/fixtures/broken.jpg" << 2.0 << QSize(66, 66);
    QTest::newRow("1.5x takes the double resolution")
        << ":/fixtures/broken.jpg" << 1.5 << QSize(66, 66);
  }

  void PictureForRatio() {
    QFETCH(QString, resource);
    QFETCH(qreal, ratio);
    QFETCH(QSize, size);
    const ImageView::Picture picture = FormPicture(resource);
    try {
      const QImage& image = picture(ratio);
      QVERIFY2(size.isValid(), "the picture was drawn");
      QCOMPARE(image.size(), size);
      // Painted at 33 × 33 window pixels either way.
      QCOMPARE(image.deviceIndependentSize(), QSizeF(33, 33));
    } catch (const std::runtime_error&) {
      QVERIFY2(!size.isValid(), "the picture failed");
    }
  }

  // A window moved between screens of different ratios paints the picture that suits the
  // screen it is on, decoding each resolution once.
  void APictureFollowsItsWindowAcrossScreens() {
    const ImageView::Picture picture = FormPicture(FieldPicturePath(7));
    const QImage& design = picture(1);
    const QImage& fine = picture(2);
    QCOMPARE(design.size(), QSize(33, 33));
    QCOMPARE(fine.size(), QSize(66, 66));
    QCOMPARE(fine.devicePixelRatio(), 2.0);
    QCOMPARE(&picture(1), &design);
    QCOMPARE(&picture(1.5), &fine);
  }
};

QTEST_MAIN(FormPicturesTest)
#include "form_pictures_test.moc"
