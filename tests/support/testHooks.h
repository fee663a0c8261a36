// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "board/randomDraw.h"

#include <optional>

#ifdef QT_WIDGETS_LIB
#include "cards/frmPrintCards.h"
#include "printing/printDialog.h"
#include "printing/printLoader.h"
#include "shell/errors/messageBox.h"
#include "shell/help/frmHelp.h"
#include "voice/programVoice.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <utility>
#endif

// The tests' and benchmarks' one way to set what the program otherwise
// decides itself: the draw's seed, the voice, the print module, the answers
// to the modal questions and the help file. Each hook point in the program
// is private and lets only this class in. (MainWindowAccess reaches the
// windows' controls and state.)
//
// A test of the GUI-free rules links Qt Core alone: it sees the draw's seed
// only.
class TestHooks
{
public:
    // A fixed seed makes draws repeatable; nullopt goes back to fresh seeds.
    static void setDrawSeed(std::optional<quint64> seed) { RandomDraw::Hooks::setFixedSeed(seed); }

#ifdef QT_WIDGETS_LIB
    // A recording voice (or a failing factory) in place of the engine; reset
    // goes back to the engine.
    static void setVoiceFactory(ProgramVoice::Factory factory)
    {
        ProgramVoice::setFactory(std::move(factory));
    }
    static void resetVoiceFactory()
    {
        ProgramVoice::resetFactory();
    }

    // The print module's code linked in, instead of the module loaded; null
    // goes back to loading it.
    static void setPrintHelpEntry(KalvexPrintHelp entry)
    {
        PrintLoader::Hooks::setEntry(entry);
    }
    static void setPrintCardsEntry(KalvexPrintCards entry)
    {
        PrintLoader::Hooks::setCardsEntry(entry);
    }

    // The next message box is answered with this button instead of shown.
    static void queueMessageBoxAnswer(QMessageBox::StandardButton answer)
    {
        MessageBox::Hooks::setNextAnswer(answer);
    }
    static int pendingMessageBoxAnswers()
    {
        return MessageBox::Hooks::pendingAnswers();
    }
    // Every message box asked, answered from the queue or not.
    static const QList<MessageBox::Shown> &shownMessageBoxes()
    {
        return MessageBox::Hooks::shown();
    }
    static void clearShownMessageBoxes()
    {
        MessageBox::Hooks::clearShown();
    }

    // The next printer dialog is handed to this answer instead of shown.
    static void queuePrintDialogAnswer(PrintDialog::Answer answer)
    {
        PrintDialog::Hooks::setNextAnswer(std::move(answer));
    }
    static int pendingPrintDialogAnswers()
    {
        return PrintDialog::Hooks::pendingAnswers();
    }
    static void clearPrintDialogAnswers()
    {
        PrintDialog::Hooks::clearAnswers();
    }

    // The next File > Print Cards box is handed to this answer instead of
    // shown.
    static void queuePrintCardsAnswer(frmPrintCards::Answer answer)
    {
        frmPrintCards::setNextAnswer(std::move(answer));
    }

    // The help window reads this file; an empty path restores the real one.
    static void setHelpFilePath(const QString &path)
    {
        frmHelp::setHelpFilePath(path);
    }
#endif
};
