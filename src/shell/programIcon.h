#pragma once

#include <QIcon>

// The program's icon: a red bingo ball with a white spot, drawn at the sizes
// window systems ask for.
QIcon programIcon();
