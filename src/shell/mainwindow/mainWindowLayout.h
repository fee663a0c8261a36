// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

// The main window's controls: place and size in twips from the
// top left of the client area (or of the frame that holds the control), the
// starting caption, and the tab index.
namespace MainWindowLayout {

constexpr int clientWidth = 19230;
constexpr int clientHeight = 10110;

struct Control
{
    const char *name;
    const char *caption;
    int left, top, width, height;
    int tabIndex;
};

// The number buttons, the pattern cells and the pattern buttons are control
// arrays; only their first element (and, for the pattern buttons, their own
// table) stands here.
inline constexpr std::array<Control, 24> controls {{
    {"Text1", "", 18360, 690, 495, 285, 0},
    {"cButt(1)", "1", 420, 420, 360, 360, 1},
    {"iFontSize", "33", 840, 2520, 630, 315, 2},
    {"cmdClear", "Clear Board", 1545, 2550, 1155, 255, 3},
    {"RTB2", "", 720, 2865, 18315, 7095, 4},
    {"RTB1", "", 120, 2865, 615, 7095, 5},
    {"RTB3", "", 6645, 420, 3525, 1980, 6},
    {"RTB4", "", 10290, 420, 3495, 1980, 7},
    {"Label1", "CURRENT NUMBER", 6645, 210, 1545, 195, 8},
    {"Label2", "PAST NUMBERS", 10290, 210, 1275, 195, 9},
    {"Frame1", "", 16800, 105, 2205, 2370, 10},
    {"tDemo(1)", "", 0, 0, 425, 450, 11},
    {"Frame2", "", 13965, 105, 2775, 2295, 12},
    {"RTB5", "", 105, 420, 255, 2025, 34},
    {"cRandNum", "Random Call", 2775, 2550, 1155, 255, 35},
    {"chkAutoCall", "Auto Draw Every", 4020, 2580, 1590, 195, 36},
    {"cboSec", "", 5580, 2520, 645, 315, 37},
    {"Label3", "Seconds", 6300, 2580, 630, 195, 38},
    {"lblAutoCall", "CALL", 8820, 2580, 390, 195, 39},
    {"chkMakeVoiceCall", "Make Voice Calls", 7035, 2565, 1590, 225, 40},
    {"Label4", "Font Size", 105, 2580, 660, 195, 41},
    {"cPause", "&Pause", 15540, 2520, 1800, 330, 42},
    {"cBingo", "Bingo", 17535, 2520, 1485, 330, 43},
    {"lblCallCnt", "Balls Called: 0", 10080, 2580, 990, 195, 44},
}};

// The control of that name in the table above.
constexpr const Control &control(std::string_view name)
{
    for (const Control &c : controls) {
        if (name == c.name)
            return c;
    }
    return controls.front();
}

// The design sizes in points of the rich-text views' fonts: the players'
// board and its letters (until the board's own size is set), the current
// number, the past numbers and the letters beside the number buttons.
constexpr double boardPoints = 24.75;
constexpr double currentNumberPoints = 95.25;
constexpr double pastNumbersPoints = 39.75;
constexpr double buttonLettersPoints = 12.75;

struct PatternButton
{
    int index;
    const char *caption;
    int left, top, width;
    int tabIndex;
};

constexpr int patternButtonHeight = 255;

// Inside Frame2: three columns of seven rows, 340 twips apart; the last row
// of the third column holds the wider "ALL".
inline constexpr std::array<PatternButton, 21> patternButtons {{
    {1, "Bingo", 0, 0, 975, 14},
    {2, "Four Corner", 0, 340, 975, 13},
    {3, "Inside Cor", 0, 680, 975, 18},
    {4, "Stamp", 0, 1020, 975, 15},
    {5, "Dbl Stamp", 0, 1360, 975, 16},
    {6, "Six Pack", 0, 1700, 975, 17},
    {7, "Nine Pack", 0, 2040, 975, 21},
    {8, "Outside Box", 1080, 0, 1095, 19},
    {9, "Inside Box", 1080, 340, 1095, 20},
    {10, "In Diamond", 1080, 680, 1095, 22},
    {11, "Out Diamond", 1080, 1020, 1095, 23},
    {12, "Clover Leaf", 1080, 1360, 1095, 24},
    {13, "Plus Sign", 1080, 1700, 1095, 25},
    {14, "Kite", 1080, 2040, 1095, 26},
    {15, "J", 2400, 0, 375, 33},
    {16, "M", 2400, 340, 375, 32},
    {17, "N", 2400, 680, 375, 27},
    {18, "T", 2400, 1020, 375, 31},
    {19, "U", 2400, 1360, 375, 28},
    {20, "X", 2400, 1700, 375, 29},
    {21, "ALL", 2280, 2040, 495, 30},
}};

// The resize rule works on the window's outer size, in twips: the client
// area below the menu bar plus a fixed allowance for the border, the title
// bar and the menu bar. The allowance is fixed rather than read from the
// window system, whose frames differ (or are absent), so the players' board
// ends 150 twips above the client area's bottom and 195 twips left of its
// right edge on every desktop.
constexpr int nonClientWidth = 135;
constexpr int nonClientHeight = 785;
constexpr int minimumWidth = 14025;
constexpr int minimumHeight = 9000;
constexpr int boardHeightAllowance = 3800;
constexpr int boardWidthAllowance = 1050;

} // namespace MainWindowLayout
