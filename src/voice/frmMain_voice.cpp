// Spoken calls: every call is said twice, the second time digit by digit.
#include "shell/mainwindow/frmMain.h"

#include "board/callRegister.h"
#include "frmVoices.h"
#include "secondSaying.h"
#include "shell/errors/runTimeError.h"
#include "shell/startup/modMain.h"
#include "shell/widgets/secondaryWindow.h"
#include "speechVoice.h"

#include <QLineEdit>

void frmMain::loadVoice()
{
    SpeakPass = 1;
    mnuSpeak->setChecked(false);
    V = ownState(SpeechVoice::create());
    if (!V)
        return;
    connectVoice();
}

void frmMain::closeVoiceWindow()
{
    if (m_voices)
        m_voices->close();
}

void frmMain::deleteVoiceWindow()
{
    delete m_voices.data();
}

void frmMain::connectVoice()
{
    connect(V.get(), &SpeechVoice::endStream, this, &frmMain::V_EndStream);
}

void frmMain::SpeakCall(QString &Text)
{
    Err::Clear();
    [&] {
        if (!V) {
            SpeechVoice::raiseMissing();
            return;
        }
        // The saved voice is looked up again at every call: the list is
        // the engine's, and a position that has gone is reported.
        if (!modMain::VoiceIndex.isEmpty()) {
            bool ok = false;
            const int position = modMain::VoiceIndex.toInt(&ok);
            if (!ok) {
                Err::Raise(13, QStringLiteral("Type mismatch"));
                return;
            }
            if (!V->selectVoice(position))
                return;
        }
        if (!V->setRate(modMain::VoiceRate))
            return;
        V->speakAsync(Text);
    }();
    if (Err::Number() != 0)
        ShowRunTimeError();
}

void frmMain::V_EndStream(int StreamNumber)
{
    Q_UNUSED(StreamNumber)
    // The end events follow the spoken streams, not the calls: CallText is
    // always the newest phrase.
    if (SpeakPass >= 2) {
        SpeakPass = 1;
        return;
    }
    SpeakPass = qint16(SpeakPass + 1);
    m_register->CallText = SecondSaying::of(m_register->CallText);
    SpeakCall(m_register->CallText);
}

void frmMain::mnuSpeak_Click()
{
    showSecondaryWindow(m_voices, [] {
        auto *window = new frmVoices;
        window->Form_Load();
        return window;
    });
}

frmVoices *frmMain::voiceWindow() const
{
    return m_voices.data();
}

void frmMain::chkMakeVoiceCall_Click()
{
    // The caller goes on typing numbers after ticking the box.
    Text1->setFocus();
}
