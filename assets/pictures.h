#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Resource paths of the pictures compiled into the program. number is a board number, 0 … 36.
inline constexpr int kHighestFieldNumber = 36;

QString BannerPicturePath();              // :/assets/Image1.jpg
QString FieldPicturePath(int number);     // :/assets/Field_<number>.jpg
QString LitFieldPicturePath(int number);  // :/assets/Field_light_<number>.jpg

// The window's icon: 32 × 32, 16 colours.
QImage WindowIconPicture();

// The path of the same picture drawn at twice the resolution, for screens whose device pixel
// ratio is above 1: :/assets/Field_7@2x.jpg for :/assets/Field_7.jpg. Every JPEG picture above
// has one.
QString DoubleResolutionPath(const QString& path);

// The bytes of a compiled-in resource, read in place without a copy. Throws std::runtime_error
// when the program carries no resource at that path.
QByteArray ReadResource(const QString& path);
