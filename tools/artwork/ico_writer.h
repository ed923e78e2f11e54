#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// A Windows icon file (.ico) holding pictures, each square and at most 256 pixels wide, stored
// as PNG (which Windows reads in icon files since Vista). Empty when a picture cannot be
// encoded.
QByteArray EncodeIco(const std::vector<QImage>& pictures);
