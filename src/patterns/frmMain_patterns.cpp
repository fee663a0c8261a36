// Choosing a winning pattern.
#include "shell/frmMain.h"

#include "shell/colorBox.h"
#include "shell/colorButton.h"
#include "shell/colors.h"

#include <QLineEdit>
#include <QTimer>

void frmMain::cDemoButt_Click(qint16 Index)
{
    // Every choice starts from a white card and a board without marks:
    // earlier shading and genuine calls are both wiped from the flags.
    for (ColorBox *cell : tDemo) {
        if (cell)
            cell->setBackColor(Colors::White);
    }
    for (int n = 1; n <= 75; ++n) {
        cButt[n]->setBackColor(Colors::ButtonFace);
        Called[n] = 0;
    }
    Timer1->stop();

    // Choosing the selected pattern again turns it off. Painting a chosen
    // pattern and shading its numbers come with the pattern catalogue.
    if (Index == DemoPattern)
        DemoPattern = 0;
    else
        DemoPattern = Index;

    Text1->setFocus();
}
