// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class ProgramVoice;

// The voice window's controls, as designed; the window keeps them private.
struct frmVoicesControls
{
    QListWidget *List1 = nullptr;
    QSlider *Slider1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *cListen = nullptr;
    QPushButton *cSave = nullptr;
};

// Chooses the voice and speed of the spoken calls. Built afresh at every
// opening, so it never shows the saved choice; it has a voice of
// its own for the list and the sample.
class frmVoices : public QWidget, private frmVoicesControls
{
    Q_OBJECT

public:
    frmVoices();
    ~frmVoices() override;

    void Form_Load();

    // The selected voice's position, -1 when none is selected.
    int ListIndex() const;

private:
    friend class MainWindowAccess;

    void cListen_Click();
    void cSave_Click();
    void fillList();

    std::unique_ptr<ProgramVoice> V;
};
