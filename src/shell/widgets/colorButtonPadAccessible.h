// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <memory>
#include <vector>

class ColorButtonPad;

// What a screen reader finds in a ColorButtonPad: a group whose children are
// the copies, each read as the toolkit reads a checkable button (checked
// while it shows the shadow colour) with its own name, place and press action.
class ColorButtonPadAccessible : public QAccessibleWidget
{
public:
    explicit ColorButtonPadAccessible(ColorButtonPad *pad);
    ~ColorButtonPadAccessible() override;

    // Makes the toolkit hand out this interface for every pad; once is enough.
    static void install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    ColorButtonPad *pad() const;

private:
    mutable std::vector<QAccessible::Id> m_children;
};
