// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmVoices.h"

#include "programVoice.h"
#include "shell/errors/messageBox.h"
#include "shell/errors/runTimeError.h"
#include "shell/widgets/twips.h"
#include "voiceChoice.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>

frmVoices::frmVoices()
    // No minimise or maximise buttons: it keeps its size, and File > Voice
    // Options brings it back wherever it is.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmVoices"));
    setWindowTitle(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Its controls keep their places: a larger window would only show more
    // of its background, so it keeps its size, and offers no maximise.
    setFixedSize(Twips::toPixels(6210), Twips::toPixels(4545));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(Twips::rect(210, 420, 5790, 2400));
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setGeometry(Twips::rect(210, 3150, 3375, 225));
    Slider1->setRange(-10, 10);
    Slider1->setSingleStep(1);
    Slider1->setPageStep(5);
    Slider1->setValue(0);
    Label1 = new QLabel(QStringLiteral("Select Voice"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(Twips::toPixels(210), Twips::toPixels(210));
    Label2 = new QLabel(QStringLiteral("Select Speed"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(Twips::toPixels(210), Twips::toPixels(2940));
    cListen = new QPushButton(QStringLiteral("Listen"), this);
    cListen->setObjectName(QStringLiteral("cListen"));
    cListen->setGeometry(Twips::rect(315, 3570, 3165, 540));
    cSave = new QPushButton(QStringLiteral("cSave"), this);
    cSave->setObjectName(QStringLiteral("cSave"));
    cSave->setGeometry(Twips::rect(3990, 3570, 2010, 540));
    setTabOrder(List1, Slider1);
    setTabOrder(Slider1, cListen);
    setTabOrder(cListen, cSave);

    connect(cListen, &QPushButton::clicked, this, &frmVoices::cListen_Click);
    connect(cSave, &QPushButton::clicked, this, &frmVoices::cSave_Click);
    // Escape closes it without saving, as its close button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

frmVoices::~frmVoices() = default;

void frmVoices::Form_Load()
{
    // A voice that cannot be made is reported, and the program keeps running.
    Err::Clear();
    V = ProgramVoice::create();
    if (!V) {
        ShowRunTimeError();
        return;
    }
    // The list is filled once the engine is loaded, off the GUI thread: the
    // window shows at once.
    V->prepare(this, [this] { fillList(); });
}

void frmVoices::fillList()
{
    Err::Clear();
    // The engine starts with the first voice list asked for, and may fail then.
    List1->addItems(V->voiceNames());
    if (Err::Number() != 0)
        ShowRunTimeError();
    List1->clearSelection();
    List1->setCurrentRow(-1);
}

int frmVoices::ListIndex() const
{
    const QList<QListWidgetItem *> selected = List1->selectedItems();
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

void frmVoices::cListen_Click()
{
    const int index = ListIndex();
    if (index < 0) {
        MessageBox::show(QStringLiteral("Please select a voice from the list box."));
        return;
    }
    Err::Clear();
    if (!V)
        ProgramVoice::raiseMissing();
    else if (V->selectVoice(index) && V->setRate(Slider1->value()))
        V->speakSync(QStringLiteral("Bee 4, Oh 62, Eye 25"));
    if (Err::Number() != 0)
        ShowRunTimeError();
}

void frmVoices::cSave_Click()
{
    const int index = ListIndex();
    if (index < 0) {
        MessageBox::show(QStringLiteral("Please select a voice from the list box."));
        return;
    }
    VoiceChoice::VoiceIndex = QString::number(index);
    VoiceChoice::VoiceRate = Slider1->value();
    close();
}
