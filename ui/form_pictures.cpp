#include "ui/form_pictures.h"

#include <memory>

#include "assets/pictures.h"
#include "platform/jpeg/jpeg_image.h"

ImageView::Picture FormPicture(const QString& resource) {
  auto jpeg = std::make_shared<TJPEGImage>(ReadResource(resource));
  return [jpeg]() -> const QImage& { return jpeg->Image(); };
}
