// Writes the program's icon, the ball it draws for its windows, as PNG files
// for the desktop's icon theme:  renderIcon OUTDIR SIZE...  gives
// OUTDIR/SIZExSIZE.png for each size.
#include "shell/programIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    // No display is needed to draw into a pixmap.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: renderIcon OUTDIR SIZE...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString file = QStringLiteral("%1/%2x%2.png").arg(folder).arg(size);
        if (size <= 0 || !programIconPixmap(size).save(file, "PNG")) {
            std::fprintf(stderr, "renderIcon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
