#include "ui/form_pictures.h"

#include <memory>
#include <mutex>

#include "assets/pictures.h"
#include "jpeg/jpeg_image.h"

namespace {

// One picture in its two resolutions, each decoded the first time it is asked for. The form
// asks for its first frame's pictures from a thread of its own too: one caller at a time
// decodes or reads them.
class FormPictureResolutions {
 public:
  explicit FormPictureResolutions(const QString& resource)
      : resource_(resource), designResolution_(ReadResource(resource)) {}

  const QImage& ForRatio(qreal devicePixelRatio) {
    const std::scoped_lock lock(mutex_);
    if (devicePixelRatio <= 1) return designResolution_.Image();
    if (!doubleResolution_) {
      doubleResolution_ =
          std::make_unique<TJPEGImage>(ReadResource(DoubleResolutionPath(resource_)), 2);
    }
    return doubleResolution_->Image();
  }

 private:
  std::mutex mutex_;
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
