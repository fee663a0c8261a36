// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtGlobal>

// Call before the QApplication is made: on the offscreen platform the test
// then gets the screens described (JSON objects of the offscreen platform's
// configuration, comma-separated). With KALVEX_TEST_FRAMES=none in the
// environment its windows get no frame, as on an X server without a window
// manager.
inline void useScreens(const QByteArray &screens)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    const bool frames = qgetenv("KALVEX_TEST_FRAMES") != "none";
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(QByteArray(R"({"windowFrameMargins": )") + (frames ? "true" : "false") + R"(, "screens": [)" + screens
               + "]}");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

// On Wayland a client learns neither where its windows stand nor the
// screen's work area: the compositor places windows, and its panels are its
// own. Checks of those are for the other platforms.
inline bool onWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

// The offscreen platform's own screen (800 x 800) is smaller than the main
// window; a caller's desktop is larger: one screen of 1600 x 1000 pixels at
// 96 dpi, the size the end-to-end runs give their X server.
inline void useDesktopScreen()
{
    useScreens(R"({"name": "desktop", "x": 0, "y": 0, "width": 1600, "height": 1000,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
}
// The caller's desk of 1600 x 1000 pixels and, right of it, the players'
// screen (a projector) of the size given.
inline void useDeskAndPlayersScreens(const QByteArray &width, const QByteArray &height)
{
    useScreens(R"({"name": "desk", "x": 0, "y": 0, "width": 1600, "height": 1000,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                  {"name": "players", "x": 1600, "y": 0, "width": )"
               + width + R"(, "height": )" + height + R"(,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
}

// The main of a test of the whole program: it runs on the desktop screen
// above, where the main window opens at its design size.
#define KALVEX_DESKTOP_TEST_MAIN(TestObject)                                                                           \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        useDesktopScreen();                                                                                            \
        QApplication app(argc, argv);                                                                                  \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
