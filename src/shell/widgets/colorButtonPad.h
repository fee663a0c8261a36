// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlArrayPad.h"

#include <QString>

#include <vector>

// Colour buttons that stand side by side, drawn and worked as one widget:
// each looks as a command button in the graphical style (paintButtonFace),
// clicks, takes the focus and reads to a screen reader as a button that can
// be checked, for the cost of one widget instead of one each. Tab and the arrow keys step through the
// buttons in order before leaving them; a click or Space on a button
// reports its index.
class ColorButtonPad : public ControlArrayPad
{
    Q_OBJECT

public:
    struct Cell
    {
        QString caption;
        QRect geometry; // in the parent's coordinates
        quint32 backColor;
        QString accessibleName;
    };

    // The pad covers the copies' bounding rectangle in `parent`.
    ColorButtonPad(std::vector<Cell> copies, QWidget *parent);

    QString caption(int index) const { return m_captions[size_t(index)]; }
    void setCaption(int index, const QString &caption);
    QString accessibleName(int index) const { return m_names[size_t(index)]; }
    void setCellName(int index, const QString &name) { m_names[size_t(index)] = name; }
    // A change of colour checks a button in the shadow colour and unchecks
    // any other; setChecked afterwards says otherwise, for a button that is
    // dark without being checked.
    void setBackColor(int index, quint32 color) override;
    void setChecked(int index, bool checked);
    // What a screen reader says of the button after its name; empty for none.
    void setDescription(int index, const QString &description);
    // Whether the copy is drawn pressed (mouse held on it, or Space held).
    bool isDown(int index) const { return m_down && m_pressed == index; }

    // The copy that holds the focus while the pad has it.
    int current() const { return m_current; }
    void setFocusTo(int index, Qt::FocusReason reason);
    // As a click on the copy: what a screen reader's "press" does.
    void click(int index);

    // Each button reads as the toolkit reads a button that can be checked.
    QString cellName(int index) const override { return accessibleName(index); }
    QString cellDescription(int index) const override { return m_descriptions[size_t(index)]; }
    QAccessible::Role cellRole() const override { return QAccessible::CheckBox; }
    QAccessible::State cellState(int index) const override;
    int focusedCell() const override { return hasFocus() ? m_current : -1; }
    bool pressable() const override { return true; }
    void pressCell(int index) override { click(index); }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void setCurrent(int index);
    void release();
    void tellFocus();

    std::vector<QString> m_captions;
    std::vector<QString> m_names;
    std::vector<QString> m_descriptions;
    std::vector<bool> m_checked;
    int m_current = 0;
    int m_pressed = -1;
    bool m_down = false;
    bool m_byKey = false;
};
