// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QtGlobal>

// The icon's pixels as the build stores them: this header, then the rows top
// to bottom, four bytes a pixel, in the format below and the byte order of
// the machine that built them (the program's: the build runs on it).
namespace IconPixels {

constexpr QImage::Format format = QImage::Format_ARGB32_Premultiplied;

struct Header
{
    quint32 width;
    quint32 height;
};

} // namespace IconPixels
