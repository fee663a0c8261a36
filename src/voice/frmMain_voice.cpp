// Spoken calls: every call is said twice, the second time digit by digit.
#include "shell/frmMain.h"

#include "frmVoices.h"
#include "secondSaying.h"
#include "shell/modMain.h"
#include "shell/runTimeError.h"
#include "speechVoice.h"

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
    CallText = SecondSaying::of(CallText);
    SpeakCall(CallText);
}

void frmMain::mnuSpeak_Click()
{
    if (!m_voices) {
        m_voices = new frmVoices(this);
        connect(m_voices, &QObject::destroyed, this, [this] { m_voices = nullptr; });
        m_voices->Form_Load();
    }
    m_voices->show();
    m_voices->raise();
    m_voices->activateWindow();
}
