// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class CallerBoard;
class MainWindowAccess;
class QAction;
class QCheckBox;
class QLineEdit;
class ProgramVoice;
class VoiceHost;
class frmVoices;

// The main window's controls that the spoken calls work with, and the
// window whose life the voice's preparation is tied to.
struct CallVoiceControls
{
    QLineEdit *Text1 = nullptr;
    QCheckBox *chkMakeVoiceCall = nullptr;
    QAction *mnuSpeak = nullptr;
    QObject *window = nullptr;
};

// Spoken calls: every call is said twice, the second time digit by digit;
// the voice window, opened from File > Voice Options.
class CallVoice : public QObject, private CallVoiceControls
{
    Q_OBJECT

public:
    CallVoice(const CallVoiceControls &controls, CallerBoard &board, VoiceHost &host);
    ~CallVoice() override;

    // The voice made and wired at load; the voice window closed at the
    // end; the voices released on every way out, with the audio thread
    // behind them.
    void loadVoice();
    void closeVoiceWindow();
    void releaseVoices();

    // A new call said, twice, when "Make Voice Calls" is ticked; and whether
    // the last automatic call is still being said, which holds the next draw.
    void sayCall(qint16 n);
    bool voiceHoldsTheDraw() const;

    void SpeakCall(QString &Text);
    void V_EndStream(int StreamNumber);
    void V_SpeakFailed(int StreamNumber, int Number, const QString &Description);
    void mnuSpeak_Click();
    void chkMakeVoiceCall_Click();
    frmVoices *voiceWindow() const;

private:
    friend class MainWindowAccess;

    void connectVoice();
    // A spoken call's failure is reported at once, unless a menu or list is
    // open: the caller is choosing something, and a box now would close it
    // and take the keys of that choice (File > Exit by keyboard, say). The
    // first such failure is then reported when it closes, unless the choice
    // ended the program.
    void reportVoiceError();
    void reportHeldVoiceError();

    CallerBoard &m_board;
    VoiceHost &m_host;
    // The window's voice (null when it could not be created) and which
    // saying of a call the next end-of-speech event closes.
    std::unique_ptr<ProgramVoice> V;
    qint16 SpeakPass = 0;
    QPointer<frmVoices> m_voices;
    // The last automatic call's sayings have not ended; the voice took the
    // last text handed to it.
    bool m_autoSayingsPending = false;
    bool m_sayingTaken = false;
    bool m_voiceErrorHeld = false;
    int m_heldErrorNumber = 0;
    QString m_heldErrorDescription;
};
