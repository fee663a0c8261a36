// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRect>
#include <QString>

#include <vector>

// A widget that draws copies of a control (ColorButtonPad, ColorBoxPad)
// tells a screen reader about each copy through this: it is read as the
// control it copies would be.
class AccessibleCopies
{
public:
    virtual ~AccessibleCopies() = default;
    virtual int copyCount() const = 0;
    // In the widget's own coordinates.
    virtual QRect copyRect(int index) const = 0;
    virtual int copyAt(const QPoint &point) const = 0;
    virtual QString copyName(int index) const = 0;
    virtual QString copyDescription(int) const { return QString(); }
    virtual QAccessible::Role copyRole() const = 0;
    virtual QAccessible::State copyState(int index) const = 0;
    // The copy with the keyboard focus, or -1.
    virtual int focusedCopy() const { return -1; }
    // Whether a copy can be pressed, and pressing it as a click would.
    virtual bool pressable() const { return false; }
    virtual void pressCopy(int) { }
};

// What a screen reader finds in such a widget: a group whose children are
// the copies, each with its own name, place, role, state and, where it can
// be pressed, a press action.
class CopiesAccessible : public QAccessibleWidget
{
public:
    CopiesAccessible(QWidget *widget, AccessibleCopies *copies);
    ~CopiesAccessible() override;

    // Makes the toolkit hand out this interface for the widgets of the given
    // class, which must implement AccessibleCopies; once per class is enough.
    static void install(const char *className);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    AccessibleCopies *m_copies;
    mutable std::vector<QAccessible::Id> m_children;
};
