// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleComboBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

namespace {

class NamedComboBox : public QAccessibleWidget
{
public:
    explicit NamedComboBox(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    { }

    QString text(QAccessible::Text t) const override
    {
        const auto *box = static_cast<const QComboBox *>(widget());
        switch (t) {
        case QAccessible::Name:
            return box->accessibleName().isEmpty() ? box->currentText() : box->accessibleName();
        case QAccessible::Value:
            return box->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *namedComboBoxes(const QString &, QObject *object)
{
    // The main window's boxes only, whether or not named yet: the name may
    // be given after the interface is made. Others keep the toolkit's.
    auto *box = qobject_cast<QComboBox *>(object);
    if (!box || !box->window() || !box->window()->inherits("frmMain"))
        return nullptr;
    return new NamedComboBox(box);
}

} // namespace

void installAccessibleComboBoxes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(namedComboBoxes);
}
