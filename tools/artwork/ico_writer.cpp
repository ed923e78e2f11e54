#include "tools/artwork/ico_writer.h"

#include <QBuffer>
#include <QtEndian>

namespace {

void AppendLittleEndian16(QByteArray& out, quint16 value) {
  const quint16 le = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void AppendLittleEndian32(QByteArray& out, quint32 value) {
  const quint32 le = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

}  // namespace

QByteArray EncodeIco(const std::vector<QImage>& pictures) {
  std::vector<QByteArray> pngs;
  for (const QImage& picture : pictures) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!picture.save(&png, "PNG")) return {};
    pngs.push_back(png.data());
  }
  // The header (6 bytes), one directory entry per picture (16 bytes each), then the pictures.
  QByteArray out;
  AppendLittleEndian16(out, 0);  // reserved
  AppendLittleEndian16(out, 1);  // an icon, not a cursor
  AppendLittleEndian16(out, static_cast<quint16>(pictures.size()));
  quint32 offset = 6 + 16 * static_cast<quint32>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // A width or height of 256 is written as 0.
    out.append(static_cast<char>(pictures[i].width() & 0xFF));
    out.append(static_cast<char>(pictures[i].height() & 0xFF));
    out.append('\0');               // no palette
    out.append('\0');               // reserved
    AppendLittleEndian16(out, 1);   // colour planes
    AppendLittleEndian16(out, 32);  // bits per pixel
    AppendLittleEndian32(out, static_cast<quint32>(pngs[i].size()));
    AppendLittleEndian32(out, offset);
    offset += static_cast<quint32>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) out.append(png);
  return out;
}
