// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexTest.h"
#include "shell/about/frmAbout.h"
#include "shell/errors/messageBox.h"
#include "shell/help/frmHelp.h"
#include "shell/help/helpText.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"
#include "voice/frmVoices.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>
#include <unistd.h>

// The help window: what it shows from help.txt, what it says when the file
// is missing or cannot be read, and when it loads the file again.
class TestHelp : public KalvexTest
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;

    // Only builds the path. Whether anything is there is up to the test, and the missing-file test
    // relies on nothing being there.
    QString helpFile() const { return m_dir->filePath(QStringLiteral("help.txt")); }
    // Replaces what an earlier call wrote. The file is closed when the local QFile goes out of
    // scope, so the content is on disk before the caller opens the window.
    void writeHelp(const QByteArray &content)
    {
        QFile file(helpFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // Opens the window through its menu item, or gets the one already open. It waits for exposure
    // and not for activation, as the tests here drive the window through actions and calls and not
    // through keys.
    frmHelp *open()
    {
        ui(f)->mnuHelp->trigger();
        frmHelp *w = helpWindow(f);
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("the help window did not show");
        return w;
    }
    // The character format at a position of the view's document.
    static QTextCharFormat formatAt(frmHelp *w, const QString &word)
    {
        const int at = int(ui(w)->txtHelp->document()->toPlainText().indexOf(word));
        QTextCursor c(ui(w)->txtHelp->document());
        // A cursor's charFormat() describes the character before it, hence the + 1. In "Kalvex
        // Help" followed by a line with "Caf", the word is found at 12 and the cursor goes to 13,
        // just after the C; at 12 it would report on the line break's side of the word.
        c.setPosition(at + 1);
        return c.charFormat();
    }

protected:
    // The new folder is empty, so the program finds no help text until a test writes one, and no
    // test touches a real help file.
    void beforeStart() override
    {
        m_dir = new QTemporaryDir;
        TestHooks::setHelpFilePath(helpFile());
    }

private slots:
    void finished() override
    {
        // The hook is reset first, so that it no longer names the folder when deleting the
        // QTemporaryDir removes it with its contents.
        TestHooks::setHelpFilePath(QString());
        delete m_dir;
        m_dir = nullptr;
    }

    void showsTheFileInAFixedToolWindow()
    {
        writeHelp("Calling numbers\nType 12 and Enter.\n");
        frmHelp *w = open();
        QVERIFY(w);
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Pellam Help"));
        // The file has bare line feeds, but the view's Text() gives each line end as \r\n, the
        // last one included.
        QCOMPARE(ui(w)->txtHelp->Text(), QStringLiteral("Calling numbers\r\nType 12 and Enter.\r\n"));
        // Loading the text leaves no undo history behind.
        QVERIFY(!ui(w)->txtHelp->document()->isUndoRedoEnabled());
        QCOMPARE(ui(w)->txtHelp->document()->availableUndoSteps(), 0);

        // A tool window (no taskbar entry) with a close box only, fixed in size.
        QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        // Client area 8160 x 7245 twips below the menu bar, the view filling it.
        QCOMPARE(w->centralWidget(), ui(w)->txtHelp);
        // 8160 / 15 = 544 and 7245 / 15 = 483. The view is measured and not the window, whose
        // height also takes in the menu bar.
        QCOMPARE(ui(w)->txtHelp->size(), QSize(544, 483));

        // "Exit" and "Print", commands on the bar itself.
        const QList<QAction *> bar = w->menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0], ui(w)->mnuExit);
        QCOMPARE(bar[0]->text(), QStringLiteral("Exit"));
        QCOMPARE(bar[1], ui(w)->mnuPrint);
        QCOMPARE(bar[1]->text(), QStringLiteral("Print"));
        // With no menu below them, a click on either word runs the command at once.
        QVERIFY(!bar[0]->menu() && !bar[1]->menu());

        // The main window stays usable: the help window has no owner and is
        // not modal.
        QVERIFY(!w->parentWidget());
        QVERIFY(!w->isModal());
    }

    // A file of one line as long as the size limit allows, with no blank
    // to break it at: shown whole, in lines no view takes long to lay out.
    void aFileOfOneLongLineIsShownInBoundedLines()
    {
        QByteArray line(HelpText::maxFileSize - 1, 'x');
        // Puts a digit at every seventh place, running 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and repeating
        // after 70 characters. In a line of nothing but x, pieces put back in the wrong order
        // would go unnoticed.
        for (qsizetype i = 0; i < line.size(); i += 7)
            line[i] = char('0' + i % 10);
        writeHelp(line);
        frmHelp *w = open();
        QVERIFY(w);
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
        const QTextDocument *doc = ui(w)->txtHelp->document();
        int longest = 0;
        // QTextBlock::length() counts the block's separator as well, so 1 is taken off to get the
        // characters in the line.
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            longest = qMax(longest, b.length() - 1);
        // Equality and not "at most": the text has to be cut at the limit itself, so pieces that
        // are needlessly short fail too.
        QCOMPARE(longest, HelpText::longestLine);
        // The file holds no line feed of its own, so those in the document were all added in the
        // cutting. Without them the text must equal the file, with nothing lost at the joins.
        QCOMPARE(doc->toPlainText().remove(QLatin1Char('\n')), QString::fromLatin1(line));
    }

    void missingFileSaysSoAndOpensEmpty()
    {
        // The answer has to be waiting before the window is opened, because the message comes up
        // during open().
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        frmHelp *w = open();
        QVERIFY(w);
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        const MessageBox::Shown &box = TestHooks::shownMessageBoxes().first();
        QCOMPARE(box.text, QStringLiteral("Help file missing"));
        QCOMPARE(box.title, QStringLiteral("Kalvex"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QVERIFY(w->isVisible());
        QCOMPARE(ui(w)->txtHelp->Text(), QString());
        // Takes the expected message off the record once it has been checked.
        TestHooks::clearShownMessageBoxes();
    }

    void unreadableFileSaysWhyAndOpensEmpty_data()
    {
        // "kind" picks what is put at the help file's path, and "reason" is the last line the
        // message must then have.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "It is a folder, not a file.";
        QTest::newRow("pipe") << "pipe"
                              << "It is not an ordinary file.";
        QTest::newRow("binary") << "binary"
                                << "It is not a text file.";
        QTest::newRow("too large") << "large"
                                   << "It is larger than 4 MB.";
        // This is the C library's English wording for EACCES, unlike the full sentences of the
        // other rows.
        QTest::newRow("no permission") << "permission"
                                       << "Permission denied";
    }
    void unreadableFileSaysWhyAndOpensEmpty()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(helpFile()));
        } else if (kind == "pipe") {
            // Opening a pipe would wait for a writer that never comes.
            QCOMPARE(mkfifo(QFile::encodeName(helpFile()).constData(), 0600), 0);
        } else if (kind == "binary") {
            // The length is given because the literal contains zero bytes: without it the array
            // would end at the first one and hold only "MZ". With it all 12 bytes are written.
            writeHelp(QByteArray("MZ\0\0\x90\0binary", 12));
        } else if (kind == "large") {
            // 4194305 bytes, one more than the 4 MB the message speaks of.
            writeHelp(QByteArray(4 * 1024 * 1024 + 1, 'a'));
        } else {
            if (geteuid() == 0)
                QSKIP("root reads a file whatever its permissions say");
            writeHelp("secret");
            // The owner may write but not read. The file can still be removed afterwards, as that
            // depends on the folder's permissions and not on the file's.
            QVERIFY(QFile::setPermissions(helpFile(), QFileDevice::WriteOwner));
        }
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        frmHelp *w = open();
        QVERIFY(w);
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        const MessageBox::Shown &box = TestHooks::shownMessageBoxes().first();
        // Three lines: the heading, the full path and the reason, so the operator can tell which
        // file was tried.
        QCOMPARE(box.text, QStringLiteral("Help file unreadable\r\n") + helpFile() + QStringLiteral("\r\n") + reason);
        QCOMPARE(box.title, QStringLiteral("Kalvex"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(ui(w)->txtHelp->Text(), QString());
        TestHooks::clearShownMessageBoxes();
    }

    void plainTextInItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Both rows are the same text. In UTF-8 the é is C3 A9 and the euro sign E2 82 AC; in
        // windows-1252 they are the single bytes E9 and 80.
        QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC") << QStringLiteral("Café €");
        // E9 followed by a blank is not valid UTF-8, so these bytes need the other decoding. The
        // 80 tells windows-1252 from Latin-1, where that byte is a control character.
        QTest::newRow("windows-1252") << QByteArray("Caf\xE9 \x80") << QStringLiteral("Café €");
    }
    void plainTextInItsEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        writeHelp(bytes);
        frmHelp *w = open();
        QCOMPARE(ui(w)->txtHelp->Text(), text);
        // Looks at "Caf", the part before the first encoded letter, to see that plain text gets no
        // bold from anywhere.
        QCOMPARE(formatAt(w, text.left(3)).fontWeight(), int(QFont::Normal));
    }

    void richTextKeepsItsFormatting()
    {
        writeHelp("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}"
                  "{\\colortbl;\\red200\\green0\\blue0;}"
                  "\\pard\\qc\\b\\fs36 Kalvex Help\\b0\\fs24\\par"
                  "\\pard Caf\\'e9 \\u8364? {\\i slanted} {\\ul under}\\ulnone  \\cf1 red\\cf0\\par}");
        frmHelp *w = open();
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
        // The \par at the very end adds no empty line: the text has no line end after "red", and
        // the document has two blocks and not three.
        QCOMPARE(ui(w)->txtHelp->Text(), QStringLiteral("Kalvex Help\r\nCafé € slanted under red"));
        QTextDocument *doc = ui(w)->txtHelp->document();
        QCOMPARE(doc->blockCount(), 2);
        QCOMPARE(doc->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(formatAt(w, "Kalvex").fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(w, "Kalvex").fontPointSize(), 18.0);
        QCOMPARE(formatAt(w, "Caf").fontWeight(), int(QFont::Normal));
        QCOMPARE(formatAt(w, "Caf").fontPointSize(), 12.0);
        QVERIFY(formatAt(w, "slanted").fontItalic());
        QVERIFY(formatAt(w, "under").fontUnderline());
        QCOMPARE(formatAt(w, "red").foreground().color(), QColor(200, 0, 0));
    }

    void helpAgainOnlyBringsItForwardAndAfterClosingReloads()
    {
        writeHelp("first text");
        frmHelp *w = open();
        QPointer<frmHelp> first = w;
        // Changed while the window is open, so that a second read of the file would show in the
        // text.
        writeHelp("second text");
        QCOMPARE(open(), w);
        QCOMPARE(ui(w)->txtHelp->Text(), QStringLiteral("first text"));

        // Exit closes it; the next Help > Help loads the file afresh.
        ui(w)->mnuExit->trigger();
        // The wait is on the QPointer, as w still holds the old address once the window is
        // deleted; it is set again before its next use.
        QTRY_VERIFY(!first);
        QVERIFY(!helpWindow(f));
        w = open();
        QCOMPARE(ui(w)->txtHelp->Text(), QStringLiteral("second text"));

        // The close box does the same.
        writeHelp("third text");
        // The QPointer has to follow the new window. It is null since the first one was deleted,
        // and the wait below would otherwise pass without anything having closed.
        first = w;
        w->close();
        QTRY_VERIFY(!first);
        QCOMPARE(ui(open())->txtHelp->Text(), QStringLiteral("third text"));
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
    }

    // In the smallest window the desk does not fit: the shipped help text
    // says which of its controls are then cut off.
    void shippedHelpTextSaysWhatTheSmallestWindowCutsOff()
    {
        QFile file(QStringLiteral(KALVEX_HELP_TXT));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // simplified() turns line breaks and runs of blanks into single blanks, so a phrase is
        // found even where the file wraps it.
        const QString help = QString::fromUtf8(file.readAll()).simplified();
        // Asks for less than the window allows. A width above 100 shows that it stopped at its
        // minimum, and only then is the client width read.
        f->resize(100, 100);
        QTRY_VERIFY(f->width() > 100);
        const int clientWidth = f->centralWidget()->width();
        // What a caller would call each control on the desk's right.
        const QList<std::pair<QWidget *, QString>> named {
            {ui(f)->Frame2, QStringLiteral("the pattern buttons")},
            {ui(f)->Frame1, QStringLiteral("the pattern card")},
            {ui(f)->cPause, QStringLiteral("Pause")},
            {ui(f)->cBingo, QStringLiteral("Bingo buttons")},
            {ui(f)->RTB4, QStringLiteral("PAST NUMBERS")},
            {ui(f)->cmdClear, QStringLiteral("Clear Board")},
        };
        QStringList cut;
        for (const auto &[control, name] : named) {
            // right() is the last column a control covers. In a client area 400 wide the columns
            // run from 0 to 399, so a control ending at 399 fits and one ending at 400 is cut.
            if (control->geometry().right() >= clientWidth)
                cut.append(name);
        }
        // The order is that of the table above. The past numbers and Clear Board have to stay in
        // view, so a change to the layout or the minimum size means looking at this list and at
        // the help text together.
        QCOMPARE(cut, QStringList({"the pattern buttons", "the pattern card", "Pause", "Bingo buttons"}));
        const qsizetype at = help.indexOf(QStringLiteral("are cut off"));
        QVERIFY2(at > 0, "the help text does not say what a small window cuts off");
        // Takes the text from just after the last full stop up to the phrase. In "Hi. Pause are
        // cut off" the stop is at 2 and the phrase at 10, which gives the 8 characters " Pause a".
        // The names must therefore come before "are cut off", in the same sentence.
        const QString sentence
            = help.mid(help.lastIndexOf(QLatin1Char('.'), at) + 1, at - help.lastIndexOf(QLatin1Char('.'), at));
        for (const QString &name : cut)
            QVERIFY2(sentence.contains(name), qPrintable(name + QStringLiteral(" missing from: ") + sentence));
        QVERIFY(!help.contains(QStringLiteral("whole desk")));
    }

    // The help text shipped with the program names every control and menu
    // item of the main window by its caption.
    void shippedHelpTextNamesEveryControl()
    {
        QFile file(QStringLiteral(KALVEX_HELP_TXT));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Line breaks are kept here, so a caption of several words has to stand on one line of the
        // help text to be found.
        const QString help = QString::fromUtf8(file.readAll());
        QStringList captions;
        // Captions are read from the running window, so a new button or label must be named in the
        // help text too. Buttons whose object name starts with cButt are exempt.
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
            if (!b->objectName().startsWith(QLatin1String("cButt")))
                captions << b->text();
        for (QLabel *l : f->findChildren<QLabel *>())
            captions << l->text();
        for (QAction *a :
             {ui(f)->mnuSpeak, ui(f)->mnuShaddow, ui(f)->mnuDisplay, ui(f)->mnuExit, ui(f)->mnuHelp, ui(f)->mnuAbout})
            captions << a->text();
        captions << ui(f)->mnuFile->title() << ui(f)->mnuHelp2->title();
        for (QString caption : captions) {
            // Drops the shortcut marks and a number at the end that changes as the program runs:
            // "&Name: 12" is looked up as "Name".
            caption.remove(QLatin1Char('&')).remove(QRegularExpression(QStringLiteral(": \\d+$")));
            if (caption.isEmpty())
                continue;
            // The \b on both sides keeps a caption from being found inside a longer word. It also
            // needs a letter or digit at the caption's own ends: "Ok?" followed by a blank would
            // not match.
            const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(caption)),
                                          QRegularExpression::CaseInsensitiveOption);
            QVERIFY2(help.contains(word), qPrintable(caption));
        }
        // These are plain searches that heed upper and lower case, for topics that the captions
        // alone would not cover.
        for (const char *topic : {"Enter", "R makes", "P pauses", "Pause", "Play", "Voice Options", "Listen", "cSave",
                                  "Shaddow Buttons", "Bingo", "kalvex.ini", "AppData", "help.txt", "Print"})
            QVERIFY2(help.contains(QLatin1String(topic)), topic);
    }

    void closingTheMainWindowClosesAboutHelpAndVoicesInThatOrder()
    {
        // Without a file the help window would bring up its message first, and no answer is queued
        // for one.
        writeHelp("text");
        QStringList closed;
        struct Recorder : QObject
        {
            QStringList *closed;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Close)
                    closed->append(watched->objectName());
                // False lets the event go on to the window, so recording does not stop it from
                // closing.
                return false;
            }
        } recorder;
        recorder.closed = &closed;
        // Opened as voices, help, About, so a main window that closed them in the order of opening
        // would fail.
        ui(f)->mnuSpeak->trigger();
        ui(f)->mnuHelp->trigger();
        ui(f)->mnuAbout->trigger();
        // The casts give the list one element type; without them the three different pointer
        // classes could not stand in one braced list.
        for (QWidget *w : {static_cast<QWidget *>(voiceWindow(f)), static_cast<QWidget *>(helpWindow(f)),
                           static_cast<QWidget *>(aboutWindow(f))})
            w->installEventFilter(&recorder);
        f->close();
        // Compared straight after close() returns, so the three close events have to arrive during
        // that call.
        QCOMPARE(closed, QStringList({"frmAbout", "frmHelp", "frmVoices"}));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
