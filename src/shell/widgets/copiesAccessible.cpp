// SPDX-License-Identifier: GPL-3.0-or-later
#include "copiesAccessible.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace {

// Presents the copies that one widget draws to assistive technology as separate children.
// install() registers a class name, copiesFactory() then builds a CopiesAccessible for a widget of
// that class, and its child() creates a CopyAccessible for a copy when first asked. Both kinds of
// interface hold no data about the copies but ask AccessibleCopies each time, so answers follow
// the widget's current state. The group keeps the ids of the children it registered and deletes
// them when it goes.
class CopyAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CopyAccessible(QWidget *widget, AccessibleCopies *copies, int index)
        : m_widget(widget)
        , m_copies(copies)
        , m_index(index)
    { }

    // The QPointer becomes null when the widget is destroyed, so it is tested before m_copies, a
    // plain pointer into the same object.
    bool isValid() const override { return m_widget && m_index < m_copies->copyCount(); }
    // A copy has no QObject behind it, which is why child() has to register its interface by hand.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_widget ? m_widget->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_widget); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return m_copies->copyName(m_index);
        return t == QAccessible::Description ? m_copies->copyDescription(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect r = m_copies->copyRect(m_index);
        // Copies are placed in widget coordinates, but Qt expects screen coordinates here;
        // childAt() converts the other way.
        return QRect(m_widget->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return m_copies->copyRole(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s = m_copies->copyState(m_index);
        // Set after the assignment above, which replaces the whole state: a copy is hidden or
        // disabled exactly when its widget is.
        s.invisible = !m_widget->isVisible();
        s.disabled = !m_widget->isEnabled();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && m_copies->pressable())
            return static_cast<QAccessibleActionInterface *>(this);
        // The cast matters because the result is a void pointer: it must point to the action base,
        // which is not at the start of the object.
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (isValid() && name == pressAction())
            m_copies->pressCopy(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_widget;
    AccessibleCopies *m_copies;
    int m_index;
};

QSet<QString> &copyClasses()
{
    static QSet<QString> classes;
    return classes;
}

QAccessibleInterface *copiesFactory(const QString &className, QObject *object)
{
    // Qt tries the object's class name and then those of its base classes; a null answer lets it
    // go on to the next name or factory.
    if (!object || !object->isWidgetType() || !copyClasses().contains(className))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // The two types are unrelated bases, so only a dynamic cast finds one from the other; it gives
    // null for a widget that does not implement AccessibleCopies.
    auto *copies = dynamic_cast<AccessibleCopies *>(widget);
    return copies ? new CopiesAccessible(widget, copies) : nullptr;
}

} // namespace

CopiesAccessible::CopiesAccessible(QWidget *widget, AccessibleCopies *copies)
    : QAccessibleWidget(widget, QAccessible::Grouping)
    , m_copies(copies)
{ }

CopiesAccessible::~CopiesAccessible()
{
    // An id of 0 belongs to a copy that was never asked for, with nothing to delete.
    for (QAccessible::Id id : m_children)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

void CopiesAccessible::install(const char *className)
{
    // The set is empty only before the first class, so the factory is installed once; the name
    // must be inserted after this test.
    if (copyClasses().isEmpty())
        QAccessible::installFactory(copiesFactory);
    copyClasses().insert(QString::fromLatin1(className));
}

int CopiesAccessible::childCount() const
{
    return m_copies->copyCount();
}

QAccessibleInterface *CopiesAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    m_children.resize(size_t(childCount()), 0);
    QAccessible::Id &id = m_children[size_t(index)];
    // Later calls find the id and return the same interface, which lets indexOfChild() compare
    // pointers.
    if (!id)
        id = QAccessible::registerAccessibleInterface(new CopyAccessible(widget(), m_copies, index));
    return QAccessible::accessibleInterface(id);
}

int CopiesAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i] && QAccessible::accessibleInterface(m_children[i]) == child)
            return int(i);
    return -1;
}

QAccessibleInterface *CopiesAccessible::childAt(int x, int y) const
{
    const int index = m_copies->copyAt(widget()->mapFromGlobal(QPoint(x, y)));
    return index < 0 ? nullptr : child(index);
}

QAccessibleInterface *CopiesAccessible::focusChild() const
{
    const int index = m_copies->focusedCopy();
    return index < 0 ? nullptr : child(index);
}
