#include "kalvexFixture.h"

#include "recordingVoice.h"
#include "shell/frmMain.h"
#include "shell/messageBox.h"
#include "shell/modMain.h"

#include "shell/colorButton.h"

#include <QApplication>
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

namespace {

QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        qWarning("no widget has the keyboard focus");
    return w;
}

} // namespace

void KalvexFixture::type(const QString &text)
{
    if (QWidget *w = focused())
        QTest::keyClicks(w, text);
}

void KalvexFixture::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *w = focused())
        QTest::keyClick(w, Qt::Key(key), modifiers);
}

void KalvexFixture::typeAndEnter(const QString &text)
{
    type(text);
    pressKey(Qt::Key_Return);
}

void KalvexFixture::call(int n)
{
    QTest::mouseClick(m_form->cButt[size_t(n)], Qt::LeftButton);
}

void KalvexFixture::answerNext(QMessageBox::StandardButton answer)
{
    MessageBox::setNextAnswer(answer);
}
