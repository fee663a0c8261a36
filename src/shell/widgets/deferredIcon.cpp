// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferredIcon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <optional>

namespace {

// Puts off the making of an icon behind Qt's icon engine interface. Painting, pixmaps and sizes
// all go through icon(), which runs the stored function on first use and keeps the result. That
// result sits in a shared Made, so whichever copy of the engine is used first makes the icon for
// all of them.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(std::function<QIcon()> make, bool null)
        : m_icon(std::make_shared<Made>())
    {
        m_icon->make = std::move(make);
        m_icon->null = null;
    }

    // The implicit copy constructor copies the shared pointer, so a clone never runs the function
    // a second time.
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // Answers without making the icon.
    bool isNull() override { return m_icon->icon ? m_icon->icon->isNull() : m_icon->null; }

    // As QIcon's own engine paints: the pixmap for the device's pixels.
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice *device = painter->device();
        // At a ratio of 2, a 16 x 16 rectangle asks for a 32 x 32 pixmap, drawn back into the 16 x
        // 16 one.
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
        // The best image's size, shrunk to fit, which is the pixmap's size.
        const QPixmap best = pixmap(size, mode, state);
        // A null pixmap measures 0 x 0, which Qt counts as a valid size; QSize() is an invalid
        // one.
        return best.isNull() ? QSize() : best.size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

private:
    struct Made
    {
        std::function<QIcon()> make;
        bool null = false;
        std::optional<QIcon> icon;
    };

    const QIcon &icon() const
    {
        if (!m_icon->icon) {
            m_icon->icon = m_icon->make();
            // Releases whatever the function captured, now that it will not be called again.
            m_icon->make = nullptr;
        }
        return *m_icon->icon;
    }

    std::shared_ptr<Made> m_icon;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make, bool null)
{
    return QIcon(new DeferredIconEngine(std::move(make), null));
}
