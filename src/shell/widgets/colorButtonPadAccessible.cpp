// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorButtonPadAccessible.h"

#include "colorButtonPad.h"
#include "colors.h"

#include <QPointer>
#include <QWindow>

namespace {

// Presents a pad to assistive tools as a group with one child interface per button. The installed
// factory makes the group, and child() makes a button's interface when first asked, registers it
// with the toolkit and keeps its id, so later requests get the same object. A child stores only a
// guarded pad pointer and an index and reads the rest from the pad at each call. The group's
// destructor deletes the children it registered.
class CopyAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CopyAccessible(ColorButtonPad *pad, int index)
        : m_pad(pad)
        , m_index(index)
    { }

    // The guarded pointer turns null when the pad is destroyed, so a child that is still held then
    // reports itself invalid; the methods that read a button check this first.
    bool isValid() const override { return m_pad && m_index < m_pad->count(); }
    // A button has no QObject of its own. Events about it are sent for the pad with a child index.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_pad ? m_pad->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_pad); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return m_pad->accessibleName(m_index);
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_pad->cellRect(m_index);
        // The cell is in pad coordinates. Only its corner needs mapping to the screen, as the size
        // stays the same.
        return QRect(m_pad->mapToGlobal(r.topLeft()), r.size());
    }
    // As the toolkit reads a button that can be checked.
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Returns before the pad is touched, since the pointer may be null here.
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = m_pad->hasFocus() && m_pad->current() == m_index;
        s.checkable = true;
        s.checked = m_pad->backColor(m_index) == Colors::ButtonShadow;
        s.pressed = m_pad->isDown(m_index);
        s.invisible = !m_pad->isVisible();
        s.disabled = !m_pad->isEnabled();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the action base matters: with two base classes that part can lie at another
        // address than the object, and a void pointer no longer carries the type to correct it.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (isValid() && name == pressAction())
            m_pad->click(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<ColorButtonPad> m_pad;
    int m_index;
};

QAccessibleInterface *padFactory(const QString &className, QObject *object)
{
    // The class name is what makes the static cast valid. For any other name null is returned, and
    // the toolkit goes on to look elsewhere.
    if (className == QLatin1String("ColorButtonPad") && object && object->isWidgetType())
        return new ColorButtonPadAccessible(static_cast<ColorButtonPad *>(object));
    return nullptr;
}

} // namespace

ColorButtonPadAccessible::ColorButtonPadAccessible(ColorButtonPad *pad)
    : QAccessibleWidget(pad, QAccessible::Grouping)
{ }

ColorButtonPadAccessible::~ColorButtonPadAccessible()
{
    // An id of 0 marks a button whose interface was never asked for. The others are removed from
    // the toolkit's registry and deleted with the group.
    for (QAccessible::Id id : m_children)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

void ColorButtonPadAccessible::install()
{
    // A static local is initialised once, so repeated calls install the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(padFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ColorButtonPad *ColorButtonPadAccessible::pad() const
{
    // The constructor accepts nothing but a ColorButtonPad, so the widget has this type.
    return static_cast<ColorButtonPad *>(widget());
}

int ColorButtonPadAccessible::childCount() const
{
    return pad()->count();
}

QAccessibleInterface *ColorButtonPadAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // New slots start at 0, meaning not yet made. The resize comes before the reference is taken,
    // because it may move the elements. Asking for child 2 of 5 leaves five slots with only the
    // third filled.
    m_children.resize(size_t(childCount()), 0);
    QAccessible::Id &id = m_children[size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new CopyAccessible(pad(), index));
    return QAccessible::accessibleInterface(id);
}

int ColorButtonPadAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Looks only through children already made and creates none; an interface that child() never
    // handed out gives -1.
    for (int i = 0; i < int(m_children.size()); ++i)
        if (m_children[size_t(i)] && QAccessible::accessibleInterface(m_children[size_t(i)]) == child)
            return i;
    return -1;
}

QAccessibleInterface *ColorButtonPadAccessible::childAt(int x, int y) const
{
    // The point arrives in screen coordinates, while cellAt works in those of the pad. A point on
    // no button gives null.
    const int index = pad()->cellAt(pad()->mapFromGlobal(QPoint(x, y)));
    return index < 0 ? nullptr : child(index);
}

QAccessibleInterface *ColorButtonPadAccessible::focusChild() const
{
    return pad()->hasFocus() ? child(pad()->current()) : nullptr;
}
