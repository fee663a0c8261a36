// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmAbout.h"

#include "productInfo.h"
#include "shell/widgets/screenCentre.h"
#include "shell/widgets/twips.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {

// Builds a small fixed dialog from twip coordinates converted to pixels, fills it with the
// product's texts and connects its two buttons. The constructor creates and places the controls,
// and Form_Load() then centres the finished window and sets the focus. Closing the dialog also
// deletes it, so it has to live on the heap and no pointer to it may be used afterwards.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(Twips::toPixels(left), Twips::toPixels(top));
    // Labels size themselves to their text.
    l->adjustSize();
    return l;
}

// The size is a double because one heading uses 9.75 points, which a whole-number size cannot
// hold.
QFont headingFont(double points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

} // namespace

frmAbout::frmAbout()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(Twips::toPixels(4680), Twips::toPixels(3795));

    // Created in tab order; only the two buttons take the focus, "Ok" first.
    Label1 = label(this, "Label1", QString::fromUtf8(ProductInfo::name), 1440, 240);
    Label1->setFont(headingFont(12));
    // label() fitted the text in the earlier font, so it is measured again; otherwise the larger
    // heading could be cut off.
    Label1->adjustSize();
    Label2 = new QLabel(QStringLiteral("Version ") + QString::fromUtf8(ProductInfo::version), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(headingFont(12));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setGeometry(Twips::rect(1215, 720, 2115, 300));
    // A centred label keeps its width and centre; a longer text widens it
    // about the same centre.
    if (Label2->sizeHint().width() > Label2->width()) {
        // The centre is read before the resize, which keeps the left edge and so moves the centre.
        // A box at 81 that is 141 wide has its centre at 151; widened to 200, it moves to 151 -
        // 100 = 51.
        const int centre = Label2->geometry().center().x();
        Label2->resize(Label2->sizeHint().width(), Label2->height());
        Label2->move(centre - Label2->width() / 2, Label2->y());
    }
    Label3 = label(this, "Label3", QString::fromUtf8(ProductInfo::makerName), 120, 1320);
    Label3->setFont(headingFont(9.75));
    Label3->adjustSize();
    Label4 = label(this, "Label4", QString::fromUtf8(ProductInfo::makerStreet), 120, 1560);
    Label5 = label(this, "Label5", QString::fromUtf8(ProductInfo::makerTown), 120, 1800);
    Label6 = label(this, "Label6", QString::fromUtf8(ProductInfo::makerPhone), 120, 2040);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Plain);
    Line1->setLineWidth(1);
    // The rule runs from 360 to 4440 twips, so its width is the difference. Its height is one
    // pixel as it stands, not a converted length.
    Line1->setGeometry(Twips::toPixels(360), Twips::toPixels(2835), Twips::toPixels(4440 - 360), 1);

    Label7 = label(this, "Label7", QString::fromUtf8(ProductInfo::rights), 1185, 3075);

    cOK = new QPushButton(QStringLiteral("Ok"), this);
    cOK->setObjectName(QStringLiteral("cOK"));
    cOK->setGeometry(Twips::rect(3000, 1440, 1335, 255));
    cOK->setDefault(true);
    cGoTo = new QPushButton(QStringLiteral("Go To Website"), this);
    cGoTo->setObjectName(QStringLiteral("cGoTo"));
    cGoTo->setGeometry(Twips::rect(3000, 1920, 1335, 255));
    // Push buttons in a dialog are auto-default and would take over Enter when focused. With that
    // off, "Ok" stays the default button.
    cGoTo->setAutoDefault(false);
    setTabOrder(cOK, cGoTo);

    connect(cOK, &QPushButton::clicked, this, &frmAbout::cOK_Click);
    connect(cGoTo, &QPushButton::clicked, this, &frmAbout::cGoTo_Click);
}

void frmAbout::Form_Load()
{
    centreOnScreen(this);
    cOK->setFocus();
}

void frmAbout::cOK_Click()
{
    // Qt defers the delete-on-close to the event loop, so the button's click can finish before the
    // button goes.
    close();
}

void frmAbout::cGoTo_Click()
{
    // The user's default browser takes the address; if none can, nothing is
    // reported and the box stays open either way.
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(ProductInfo::website)));
}
