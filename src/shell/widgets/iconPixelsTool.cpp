// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the build: writes a PNG's pixels in the form the program's icon
// reads without decoding (see programIcon.cpp).
//   kalvex_icon_pixels PNG OUTPUT

#include "iconPixels.h"

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PNG OUTPUT\n", argv[0]);
        return 2;
    }
    // Decoded exactly as the toolkit decodes a PNG it is given as a file.
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(IconPixels::format);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    const IconPixels::Header header {quint32(image.width()), quint32(image.height())};
    bool written = out.write(reinterpret_cast<const char *>(&header), sizeof header) == qint64(sizeof header);
    for (int y = 0; written && y < image.height(); ++y) {
        const qint64 row = qint64(image.width()) * 4;
        written = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), row) == row;
    }
    if (!written || !out.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
