// Draws the program's pictures and writes them into the folder named on the command line:
// Image1.jpg, Field_0.jpg … Field_36.jpg, Field_light_0.jpg … Field_light_36.jpg, the same at
// twice the resolution with "@2x" before the extension (Image1@2x.jpg, …), the window's icon as
// icon.png (installed for the desktop) and icon.xpm (compiled into the program), and the desktop
// icons icon_<size>.png at 16, 22, 24, 48, 64, 128 and 256 pixels and icon.svg, the web page's
// icons for a phone's home screen at 192 and 512 pixels, and the Windows program's icon icon.ico
// from 16 to 256 pixels.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

#include "tools/artwork/banner.h"
#include "tools/artwork/fields.h"
#include "tools/artwork/ico_writer.h"
#include "tools/artwork/icon.h"
#include "tools/artwork/jpeg_writer.h"

namespace {

constexpr int kHighestNumber = 36;
constexpr int kDesktopIconSizes[] = {16, 22, 24, 48, 64, 128, 256};
// The sizes a web app's manifest offers for a home screen and a splash screen.
constexpr int kWebIconSizes[] = {192, 512};
// The sizes Windows shows a program's icon at, on screens scaled from 100 % to 200 % and beyond
// (Explorer's large views take 256).
constexpr int kWindowsIconSizes[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};

bool WriteFile(const QDir& folder, const QString& name, const QByteArray& bytes) {
  QFile file(folder.filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "zentavo-artwork: cannot write %s\n", qPrintable(file.fileName()));
    return false;
  }
  return true;
}

// The pictures drawn at scale (1 or 2); names at scale 2 carry "@2x" before the extension.
bool WriteJpegPictures(const QDir& folder, int scale) {
  const QString suffix =
      scale == 1 ? QStringLiteral(".jpg") : QStringLiteral("@%1x.jpg").arg(scale);
  bool ok = WriteFile(folder, "Image1" + suffix, EncodeProgressiveJpeg(DrawBanner(scale), scale));
  for (int n = 0; n <= kHighestNumber; ++n) {
    ok = ok && WriteFile(folder, QString("Field_%1").arg(n) + suffix,
                         EncodeProgressiveJpeg(DrawField(n, scale), scale));
    ok = ok && WriteFile(folder, QString("Field_light_%1").arg(n) + suffix,
                         EncodeProgressiveJpeg(DrawLitField(n, scale), scale));
  }
  return ok;
}

bool WritePng(const QDir& folder, const QString& name, const QImage& picture) {
  if (!picture.save(folder.filePath(name), "PNG")) {
    std::fprintf(stderr, "zentavo-artwork: cannot write %s\n", qPrintable(folder.filePath(name)));
    return false;
  }
  return true;
}

// The picture as XPM text that C++ can include: an array of C strings named kWindowIconXpm.
// The program builds its window icon from it without Qt's image plugins, which it would have
// to look for and load to read a PNG.
bool WriteXpm(const QDir& folder, const QString& name, const QImage& picture) {
  QBuffer xpm;
  xpm.open(QIODevice::WriteOnly);
  if (!picture.save(&xpm, "XPM")) return WriteFile(folder, name, {});
  // Qt names the array after nothing in particular, and not const.
  QByteArray text = xpm.data();
  const qsizetype start = text.indexOf("static char");
  const qsizetype open = text.indexOf("[]", start);
  if (start < 0 || open < 0) return WriteFile(folder, name, {});
  text.replace(start, open - start, "static const char* const kWindowIconXpm");
  return WriteFile(folder, name, text);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Drawing text needs a GUI application but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  if (argc != 2) {
    std::fprintf(stderr, "usage: zentavo-artwork OUTPUT_FOLDER\n");
    return 2;
  }
  // Without the font Qt would fall back to another one, or draw no text at all.
  if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
    std::fprintf(stderr, "zentavo-artwork: font \"DejaVu Sans\" missing; run tools/setup.sh\n");
    return 1;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.exists() && !QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "zentavo-artwork: cannot create %s\n", argv[1]);
    return 1;
  }

  bool ok = WriteJpegPictures(folder, 1) && WriteJpegPictures(folder, 2);
  ok = ok && WritePng(folder, "icon.png", DrawWindowIcon());
  for (const int size : kDesktopIconSizes) {
    ok = ok && WritePng(folder, QString("icon_%1.png").arg(size), DrawIcon(size));
  }
  for (const int size : kWebIconSizes) {
    ok = ok && WritePng(folder, QString("icon_%1.png").arg(size), DrawIcon(size));
  }
  ok = ok && WriteFile(folder, "icon.svg", DrawScalableIcon());
  ok = ok && WriteXpm(folder, "icon.xpm", DrawWindowIcon());
  std::vector<QImage> windowsIcons;
  for (const int size : kWindowsIconSizes) windowsIcons.push_back(DrawIcon(size));
  const QByteArray ico = EncodeIco(windowsIcons);
  ok = ok && !ico.isEmpty() && WriteFile(folder, "icon.ico", ico);
  return ok ? 0 : 1;
}
