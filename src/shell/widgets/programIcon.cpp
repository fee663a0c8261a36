// SPDX-License-Identifier: GPL-3.0-or-later
#include "programIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <memory>

namespace {

// Decoding every PNG costs more than the rest of building the main window's
// icon and menus; the offscreen and some other platforms never ask for the
// pixels, and the others ask only once the window is shown. The files are
// therefore read the first time anything of the icon is wanted, and then
// exactly as QIcon reads them.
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
            for (const QString &name : std::as_const(m_files->names))
                m_files->icon.addFile(name);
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
    // The PNGs the build rendered from the SVG, one file per size.
    const QDir icons(QStringLiteral(":/icons"));
    QStringList files;
    for (const QString &name : icons.entryList(QDir::Files))
        files.append(icons.filePath(name));
    return QIcon(new DeferredFilesEngine(files));
}
