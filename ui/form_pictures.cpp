#include "ui/form_pictures.h"

#include <memory>

#include "assets/pictures.h"
#include "jpeg/jpeg_image.h"

namespace {

// One picture in its two resolutions, each decoded on its first paint.
class FormPictureResolutions {
 public:
  explicit FormPictureResolutions(const QString& resource)
      : resource_(resource), designResolution_(ReadResource(resource)) {}

  const QImage& ForRatio(qreal devicePixelRatio) {
    if (devicePixelRatio <= 1) return designResolution_.Image();
    if (!doubleResolution_) {
      doubleResolution_ =
          std::make_unique<TJPEGImage>(ReadResource(DoubleResolutionPath(resource_)), 2);
    }
    return doubleResolution_->Image();
  }

 private:
  QString resource_;
  TJPEGImage designResolution_;
  // Made on the first paint above 1x; a pointer keeps the 1x case as small as before.
  std::unique_ptr<TJPEGImage> doubleResolution_;
};

}  // namespace

ImageView::Picture FormPicture(const QString& resource) {
  auto picture = std::make_shared<FormPictureResolutions>(resource);
  return [picture](qreal devicePixelRatio) -> const QImage& {
    return picture->ForRatio(devicePixelRatio);
  };
}
