#include "shell/modMain.h"
#include "voice/speechVoice.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    SpeechVoice::startEngine();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    modMain::Main();
    return app.exec();
}
