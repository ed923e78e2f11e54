/*
 * Builds resource paths from board numbers and reads the bytes behind them; a path is checked only
 * in ReadResource.
 */
#include "assets/pictures.h"

#include <QResource>

#include <stdexcept>

QString BannerPicturePath() {
  return QStringLiteral(":/assets/Image1.jpg");
}

QString FieldPicturePath(int number) {
  return QStringLiteral(":/assets/Field_%1.jpg").arg(number);
}

QString LitFieldPicturePath(int number) {
  return QStringLiteral(":/assets/Field_light_%1.jpg").arg(number);
}

namespace {
#include "assets/icon.xpm"
}  // namespace

QImage WindowIconPicture() {
  // Read from XPM data, which needs none of Qt's image plugins.
  return QImage(kWindowIconXpm);
}

QString DoubleResolutionPath(const QString& path) {
  // The path needs a dot: without one this is -1, and left and mid would each return the whole
  // path.
  const qsizetype dot = path.lastIndexOf(u'.');
  return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

QByteArray ReadResource(const QString& path) {
  const QResource resource(path);
  if (!resource.isValid()) {
    throw std::runtime_error("The program carries no resource " + path.toStdString());
  }
  // Only an entry stored uncompressed comes back in place; a compressed one is unpacked into a new
  // array.
  return resource.uncompressedData();
}
