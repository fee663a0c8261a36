// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include <vector>

class ControlArrayPad;

// The screen-reader interface of a ControlArrayPad: a group whose children are its
// cells, as the pad describes them. The toolkit hands it out for every pad
// once install() has run.
class AccessiblePad : public QAccessibleWidget
{
public:
    explicit AccessiblePad(ControlArrayPad *pad);
    ~AccessiblePad() override;

    // Once is enough; later calls do nothing.
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    ControlArrayPad *pad() const;

    mutable std::vector<QAccessible::Id> m_children;
};
