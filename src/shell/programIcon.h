#pragma once

#include <QIcon>

// The program's icon: a red bingo ball with a white spot, drawn at the sizes
// window systems ask for.
QIcon programIcon();

// The same ball at one size, for the icon files the program is installed with.
QPixmap programIconPixmap(int size);
