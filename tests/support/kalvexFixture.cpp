#include "kalvexFixture.h"

#include "recordingVoice.h"
#include "shell/frmMain.h"
#include "shell/messageBox.h"
#include "shell/modMain.h"

#include <QTest>

KalvexFixture::KalvexFixture()
{
    RecordingVoice::install();
    MessageBox::clearShown();
}

KalvexFixture::~KalvexFixture()
{
    finish();
    SpeechVoice::resetFactory();
}

frmMain *KalvexFixture::start()
{
    m_form = modMain::Main();
    m_form->activateWindow();
    if (!QTest::qWaitForWindowActive(m_form))
        qWarning("the main window did not become active");
    return m_form;
}

QString KalvexFixture::settingsFile() const
{
    return modMain::settingsFile();
}

void KalvexFixture::finish()
{
    delete m_form;
    m_form = nullptr;
}
