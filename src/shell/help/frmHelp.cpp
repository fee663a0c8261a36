// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmHelp.h"

#include "helpText.h"
#include "printing/printLoader.h"
#include "shell/errors/messageBox.h"
#include "shell/errors/runTimeError.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/twips.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace {

// While this is empty, helpFilePath falls back to help.txt beside the executable.
QString g_helpFilePath;

// The file's bytes, or why they cannot be had. Only an ordinary file is
// opened: a folder, a pipe or a device named help.txt would fail or block.
std::optional<QByteArray> readHelpFile(const QString &path, QString *reason)
{
    const QFileInfo info(path);
    // isFile would refuse a folder too; testing for it first only gives it a clearer reason.
    if (info.isDir()) {
        *reason = QStringLiteral("It is a folder, not a file.");
        return std::nullopt;
    }
    if (!info.isFile()) {
        *reason = QStringLiteral("It is not an ordinary file.");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return std::nullopt;
    }
    // One byte more than allowed tells a file that is too large, whatever
    // size the file system reports.
    const QByteArray data = file.read(HelpText::maxFileSize + 1);
    // read returns an empty array both for an empty file and for a failed read, so only the error
    // state tells them apart.
    if (file.error() != QFileDevice::NoError) {
        *reason = file.errorString();
        return std::nullopt;
    }
    // A file of exactly maxFileSize bytes passes; the one extra byte asked for above is what trips
    // this test.
    if (data.size() > HelpText::maxFileSize) {
        *reason = QStringLiteral("It is larger than %1 MB.").arg(HelpText::maxFileSize / (1024 * 1024));
        return std::nullopt;
    }
    return data;
}

// The reason stands on a line of its own under the path, so it has to be a whole sentence.
// MessageBox::show turns the CR LF pairs into LF for display.
void reportUnreadable(const QString &path, const QString &reason)
{
    MessageBox::show(QStringLiteral("Help file unreadable\r\n") + path + QStringLiteral("\r\n") + reason);
}

Qt::Alignment toQt(HelpText::Alignment alignment)
{
    // There is no default case: Left, and a value outside the enumeration, both end at the return
    // below the switch.
    switch (alignment) {
    case HelpText::Alignment::Right:
        return Qt::AlignRight;
    case HelpText::Alignment::Centre:
        return Qt::AlignHCenter;
    case HelpText::Alignment::Justify:
        return Qt::AlignJustify;
    case HelpText::Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Writes at the start of the document and clears nothing, so the caller empties it first;
// otherwise the new text would land in front of the old.
void insertRich(QTextDocument *document, const HelpText::Document &rich)
{
    QTextCursor cursor(document);
    // Groups all the insertions into one edit, so the document reports a single change at the end
    // instead of one for each run.
    cursor.beginEditBlock();
    bool first = true;
    for (const HelpText::Paragraph &paragraph : rich.paragraphs) {
        // An empty document already holds one block, which the first paragraph takes. Three
        // paragraphs therefore need two insertBlock calls; a third would leave a blank line at the
        // top.
        if (!first)
            cursor.insertBlock();
        first = false;
        // A new block takes over the format of the one before it, so the alignment is set for each
        // paragraph, left-aligned ones included. Without this, a paragraph after a centred heading
        // would be centred too.
        QTextBlockFormat block;
        block.setAlignment(toQt(paragraph.alignment));
        cursor.setBlockFormat(block);
        for (const HelpText::Run &run : paragraph.runs) {
            // Starts afresh for each run so that bold or colour does not leak into the next. Size
            // and colour are set only where the run gives them; elsewhere the document's own font
            // size and text colour show.
            QTextCharFormat format;
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            format.setFontUnderline(run.underline);
            if (run.points > 0)
                format.setFontPointSize(run.points);
            if (run.hasColor)
                format.setForeground(QColor(QRgb(run.color)));
            cursor.insertText(run.text, format);
        }
    }
    cursor.endEditBlock();
}

} // namespace

frmHelp::frmHelp()
    : QMainWindow(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Pellam Help"));
    // Closing deletes the window, so it must be created with new and its pointer not used after a
    // close.
    setAttribute(Qt::WA_DeleteOnClose);

    txtHelp = new RichTextView(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setBackColor(Colors::Window);
    // The help text is longer than the window and is read, not only shown.
    txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtHelp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setCentralWidget(txtHelp);

    // Two commands on the bar itself, no menus under them.
    mnuExit = menuBar()->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuPrint = menuBar()->addAction(QStringLiteral("Print"));
    mnuPrint->setObjectName(QStringLiteral("mnuPrint"));
    connect(mnuExit, &QAction::triggered, this, &frmHelp::mnuExit_Click);
    connect(mnuPrint, &QAction::triggered, this, &frmHelp::mnuPrint_Click);
    // Escape closes it, as it closes the About box and the message boxes.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &frmHelp::mnuExit_Click);

    // Measured after the two commands are added, since the bar's height hint depends on them.
    // Adding that height keeps the bar from taking room away from the text.
    setFixedSize(Twips::toPixels(8160), Twips::toPixels(7245) + menuBar()->sizeHint().height());
}

QString frmHelp::helpFilePath()
{
    if (!g_helpFilePath.isEmpty())
        return g_helpFilePath;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/help.txt");
}

// Takes effect at the next Form_Load; an empty path brings back the default.
void frmHelp::setHelpFilePath(const QString &path)
{
    g_helpFilePath = path;
}

void frmHelp::Form_Load()
{
    const QString path = helpFilePath();
    // A missing file gets its own short message; one that exists but cannot be used is reported
    // with its path and a reason. Either way the text view is left untouched.
    if (!QFileInfo::exists(path)) {
        MessageBox::show(QStringLiteral("Help file missing"));
        return;
    }
    QString reason;
    const std::optional<QByteArray> data = readHelpFile(path, &reason);
    if (!data) {
        reportUnreadable(path, reason);
        return;
    }
    // RTF is itself written as text, so it is tested for before the plain decoding is tried.
    if (HelpText::isRtf(*data)) {
        txtHelp->setText(QString());
        insertRich(txtHelp->document(), HelpText::withLongLinesBroken(HelpText::readRtf(*data)));
    } else {
        const std::optional<QString> text = HelpText::decodePlain(*data);
        if (!text) {
            reportUnreadable(path, QStringLiteral("It is not a text file."));
            return;
        }
        txtHelp->setText(HelpText::withLongLinesBroken(*text));
    }
    txtHelp->setSelStart(0);
}

void frmHelp::mnuExit_Click()
{
    close();
}

// A false return means the print module could not be loaded and an error is pending, which
// ShowRunTimeError shows and clears. Once the module is loaded the call returns true, even if
// nothing is printed; failures of the print itself arrive through the loader's own message box.
void frmHelp::mnuPrint_Click()
{
    // The printing support is loaded with the first print, not at start-up.
    if (!PrintLoader::printHelp(this, windowTitle(), txtHelp->document(), txtHelp->SelStart(), txtHelp->SelLength()))
        ShowRunTimeError();
}
