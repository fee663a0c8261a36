// SPDX-License-Identifier: GPL-3.0-or-later
#include "programIcon.h"

#include "deferredIcon.h"
#include "iconPixels.h"

#include <QDir>
#include <QPixmap>
#include <QResource>

#include <algorithm>
#include <cstring>

namespace {

// One stored size, or a null image if the file is not what the build writes.
// Copied out of the resource, whose bytes need not be aligned for pixels.
QImage storedPixels(const QString &name)
{
    const QResource resource(name);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const qint64 size = resource.size();
    if (size < qint64(sizeof(IconPixels::Header)))
        return {};
    IconPixels::Header header {};
    std::memcpy(&header, resource.data(), sizeof header);
    if (header.width == 0 || header.width > 1024 || header.height == 0 || header.height > 1024
        || size != qint64(sizeof header) + qint64(header.width) * header.height * 4)
        return {};
    return QImage(resource.data() + sizeof header, int(header.width), int(header.height), int(header.width) * 4,
                  IconPixels::format)
        .copy();
}

} // namespace

QIcon programIcon()
{
    // The pixels the build stored from the PNGs, one file per size, named
    // WIDTHxHEIGHT; smallest first, as the icon theme lists them.
    const QDir icons(QStringLiteral(":/icons"));
    QStringList names = icons.entryList(QDir::Files);
    const auto width = [](const QString &name) { return name.section(QLatin1Char('x'), 0, 0).toInt(); };
    std::sort(names.begin(), names.end(), [&](const QString &a, const QString &b) { return width(a) < width(b); });
    QStringList files;
    for (const QString &name : std::as_const(names))
        files.append(icons.filePath(name));
    // The offscreen and some other platforms never ask for the pixels, and
    // the others ask only once the window is shown: the files are read then,
    // into an icon of the toolkit's own, which chooses among the sizes as it
    // always does.
    return deferredIcon(
        [files] {
            QIcon icon;
            for (const QString &name : files) {
                const QImage pixels = storedPixels(name);
                if (!pixels.isNull())
                    icon.addPixmap(QPixmap::fromImage(pixels));
            }
            return icon;
        },
        files.isEmpty());
}
