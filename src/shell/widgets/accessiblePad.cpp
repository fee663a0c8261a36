// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblePad.h"

#include "controlArrayPad.h"

#include <QPointer>
#include <QWindow>

namespace {

// One cell of a pad, read as the control it draws.
class AccessibleCell : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Holds just the pad and a position. Names, states and rectangles are asked of the pad at each
    // call, so the cell has nothing to refresh when the pad changes.
    AccessibleCell(ControlArrayPad *pad, int index)
        : m_pad(pad)
        , m_index(index)
    { }

    // False once the pad is destroyed or has shrunk to m_index cells or fewer; the methods that
    // read or press the cell check this first.
    bool isValid() const override { return m_pad && m_index < m_pad->count(); }
    // A cell is drawn by the pad and has no QObject of its own, which is why AccessiblePad
    // registers it and tracks it by id.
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
            return m_pad->cellName(m_index);
        return t == QAccessible::Description ? m_pad->cellDescription(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_pad->cellRect(m_index);
        // Accessibility clients expect screen coordinates, while cellRect answers in the pad's
        // own; only the corner needs mapping.
        return QRect(m_pad->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return m_pad ? m_pad->cellRole() : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // This assignment replaces the whole state, so the two flags taken from the pad must be
        // set after it.
        s = m_pad->cellState(m_index);
        s.invisible = !m_pad->isVisible();
        s.disabled = !m_pad->isEnabled();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The action interface is offered only while the pad can be pressed, so a display-only
        // pad's cells do not appear as something to press.
        if (type == QAccessible::ActionInterface && m_pad && m_pad->pressable())
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        // A client may act on a cell after it has gone, or pass another action's name; both do
        // nothing.
        if (isValid() && name == pressAction())
            m_pad->pressCell(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // A QPointer becomes null when the pad is destroyed, so a cell interface that is still around
    // does not reach a dead widget.
    QPointer<ControlArrayPad> m_pad;
    int m_index;
};

// Null for any other object lets the toolkit go on to its other factories.
QAccessibleInterface *padFactory(const QString &, QObject *object)
{
    auto *pad = qobject_cast<ControlArrayPad *>(object);
    return pad ? new AccessiblePad(pad) : nullptr;
}

} // namespace

AccessiblePad::AccessiblePad(ControlArrayPad *pad)
    : QAccessibleWidget(pad, QAccessible::Grouping)
{ }

AccessiblePad::~AccessiblePad()
{
    // The cells were registered by child(), so they are removed here. An id of 0 marks a cell
    // nobody asked for.
    for (QAccessible::Id id : m_children)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

void AccessiblePad::install()
{
    // A function's static is initialised once, so the factory is not registered again by later
    // calls.
    static const bool installed = [] {
        QAccessible::installFactory(padFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ControlArrayPad *AccessiblePad::pad() const
{
    // The cast holds because the constructor accepts only a ControlArrayPad.
    return static_cast<ControlArrayPad *>(widget());
}

int AccessiblePad::childCount() const
{
    return pad()->count();
}

QAccessibleInterface *AccessiblePad::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Follows the pad's current count. New slots hold 0, meaning not created yet, and the
    // reference below is taken after the resize because resizing can move the elements.
    m_children.resize(size_t(childCount()), 0);
    QAccessible::Id &id = m_children[size_t(index)];
    // Created on first request and then reused, so repeated calls for one index return the same
    // interface and indexOfChild can compare pointers.
    if (!id)
        id = QAccessible::registerAccessibleInterface(new AccessibleCell(pad(), index));
    return QAccessible::accessibleInterface(id);
}

int AccessiblePad::indexOfChild(const QAccessibleInterface *child) const
{
    // Looks only through cells that child() has already created; an interface from elsewhere gives
    // -1.
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child)
            return int(i);
    return -1;
}

QAccessibleInterface *AccessiblePad::childAt(int x, int y) const
{
    // The point arrives in screen coordinates and cellAt works in the pad's. A negative index
    // means no cell lies there.
    const int index = pad()->cellAt(widget()->mapFromGlobal(QPoint(x, y)));
    return index < 0 ? nullptr : child(index);
}

QAccessibleInterface *AccessiblePad::focusChild() const
{
    const int index = pad()->focusedCell();
    return index < 0 ? nullptr : child(index);
}
