// SPDX-License-Identifier: GPL-3.0-or-later
#include "programIcon.h"

#include "iconPixels.h"

#include <QDir>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QResource>

#include <algorithm>
#include <cstring>
#include <memory>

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

// The offscreen and some other platforms never ask for the pixels, and the
// others ask only once the window is shown. The files are therefore read the
// first time anything of the icon is wanted, into an icon of the toolkit's
// own, which chooses among the sizes as it always does.
class DeferredFilesEngine : public QIconEngine
{
public:
    explicit DeferredFilesEngine(QStringList files)
        : m_files(std::make_shared<Files>())
    {
        m_files->names = std::move(files);
    }

    QIconEngine *clone() const override { return new DeferredFilesEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredFilesEngine"); }
    bool isNull() override { return m_files->names.isEmpty(); }

    // As QIcon's own engine paints: the pixmap for the device's pixels.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    // The sizes asked for here are already in device pixels.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, qreal(1), mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The best file's size, shrunk to fit, which is the pixmap's size.
        const QPixmap best = pixmap(size, mode, state);
        return best.isNull() ? QSize() : best.size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

private:
    struct Files
    {
        QStringList names;
        QIcon icon;
        bool read = false;
    };

    const QIcon &icon() const
    {
        if (!m_files->read) {
            for (const QString &name : std::as_const(m_files->names)) {
                const QImage pixels = storedPixels(name);
                if (!pixels.isNull())
                    m_files->icon.addPixmap(QPixmap::fromImage(pixels));
            }
            m_files->read = true;
        }
        return m_files->icon;
    }

    // Copies share the files and what was read from them: the icon never
    // changes once made.
    std::shared_ptr<Files> m_files;
};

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
    return QIcon(new DeferredFilesEngine(files));
}
