// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken calls: every call is said twice, the second time digit by digit.
#include "callVoice.h"

#include "board/callRules.h"
#include "board/callerBoard.h"
#include "frmVoices.h"
#include "programVoice.h"
#include "secondSaying.h"
#include "shell/errors/runTimeError.h"
#include "shell/widgets/secondaryWindow.h"
#include "voiceChoice.h"
#include "voiceHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

namespace {

// Goes when its popup (a menu, a list) is hidden, or with the popup.
class PopupClosedWatch : public QObject
{
public:
    explicit PopupClosedWatch(QWidget *popup)
        : QObject(popup)
    {
        popup->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide) {
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

CallVoice::CallVoice(const CallVoiceControls &controls, CallerBoard &board, VoiceHost &host)
    : CallVoiceControls(controls)
    , m_board(board)
    , m_host(host)
{
    connect(mnuSpeak, &QAction::triggered, this, &CallVoice::mnuSpeak_Click);
    connect(chkMakeVoiceCall, &QCheckBox::clicked, this, &CallVoice::chkMakeVoiceCall_Click);
}

CallVoice::~CallVoice() = default;

void CallVoice::loadVoice()
{
    SpeakPass = 1;
    mnuSpeak->setChecked(false);
    V = ProgramVoice::create();
    if (!V)
        return;
    connectVoice();
}

void CallVoice::closeVoiceWindow()
{
    if (m_voices)
        m_voices->close();
}

void CallVoice::connectVoice()
{
    connect(V.get(), &ProgramVoice::endStream, this, &CallVoice::V_EndStream);
    connect(V.get(), &ProgramVoice::speakFailed, this, &CallVoice::V_SpeakFailed);
}

void CallVoice::releaseVoices()
{
    delete m_voices.data();
    V.reset();
}

void CallVoice::sayCall(qint16 n)
{
    if (!chkMakeVoiceCall->isChecked())
        return;
    m_board.callText() = CallRules::spokenWord(n) + QString::number(n);
    SpeakCall(m_board.callText());
}

bool CallVoice::voiceHoldsTheDraw() const
{
    return chkMakeVoiceCall->isChecked() && m_autoSayingsPending;
}

void CallVoice::SpeakCall(QString &Text)
{
    m_sayingTaken = false;
    Err::Clear();
    [&] {
        if (!V) {
            ProgramVoice::raiseMissing();
            return;
        }
        // The saved voice is looked up again at every call: the list is
        // the engine's, and a position that has gone is reported.
        if (!VoiceChoice::VoiceIndex.isEmpty()) {
            bool ok = false;
            const int position = VoiceChoice::VoiceIndex.toInt(&ok);
            if (!ok) {
                Err::Raise(Err::TypeMismatch, QStringLiteral("Type mismatch"));
                return;
            }
            if (!V->selectVoice(position))
                return;
        }
        if (!V->setRate(VoiceChoice::VoiceRate))
            return;
        m_sayingTaken = V->speakAsync(Text);
    }();
    if (m_sayingTaken && m_host.autoDrawing())
        m_autoSayingsPending = true;
    if (Err::Number() != 0)
        reportVoiceError();
}

void CallVoice::reportVoiceError()
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup) {
        ShowRunTimeError();
        return;
    }
    if (!m_voiceErrorHeld) {
        m_voiceErrorHeld = true;
        m_heldErrorNumber = Err::Number();
        m_heldErrorDescription = Err::Description();
        // Queued: a menu hides before it runs the chosen command, which
        // comes first.
        connect(new PopupClosedWatch(popup), &QObject::destroyed, this, &CallVoice::reportHeldVoiceError,
                Qt::QueuedConnection);
    }
    Err::Clear();
}

void CallVoice::reportHeldVoiceError()
{
    if (!m_voiceErrorHeld || m_host.ended())
        return;
    m_voiceErrorHeld = false;
    Err::Raise(m_heldErrorNumber, m_heldErrorDescription);
    // Held again should another menu or list have taken over from the first.
    reportVoiceError();
}

void CallVoice::V_EndStream(int StreamNumber)
{
    Q_UNUSED(StreamNumber)
    // The end events follow the spoken streams, not the calls: CallText is
    // always the newest phrase.
    if (SpeakPass >= 2) {
        SpeakPass = 1;
        m_autoSayingsPending = false;
        return;
    }
    SpeakPass = qint16(SpeakPass + 1);
    m_board.callText() = SecondSaying::of(m_board.callText());
    SpeakCall(m_board.callText());
    // A second saying that was not taken ends the call's speech: the next
    // call's first end event must not be taken for its end.
    if (!m_sayingTaken) {
        SpeakPass = 1;
        m_autoSayingsPending = false;
    }
}

void CallVoice::V_SpeakFailed(int StreamNumber, int Number, const QString &Description)
{
    Q_UNUSED(StreamNumber)
    // A saying that could not be played ends its call's speech, reported at
    // once like any other failure of a spoken call; no second saying follows.
    SpeakPass = 1;
    m_autoSayingsPending = false;
    Err::Raise(Number, Description);
    reportVoiceError();
}

void CallVoice::mnuSpeak_Click()
{
    // A voice chosen there is for spoken calls: they are likely to come.
    if (V)
        V->prepare(window, nullptr);
    showSecondaryWindow(m_voices, [] {
        auto *window = new frmVoices;
        window->Form_Load();
        return window;
    });
}

frmVoices *CallVoice::voiceWindow() const
{
    return m_voices.data();
}

void CallVoice::chkMakeVoiceCall_Click()
{
    // Spoken calls are likely to come soon: the voice's engine is loaded
    // meanwhile, off this thread, so that the first call does not wait.
    if (V && chkMakeVoiceCall->isChecked())
        V->prepare(window, nullptr);
    // The caller goes on typing numbers after ticking the box.
    Text1->setFocus();
}
