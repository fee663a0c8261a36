// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// Every winning pattern drawn as the players see it on the card, written
// from the shapes' descriptions rather than from the program's cell lists:
// five rows of five, "X" a black cell, "." a white one. A pattern with one
// picture has a single form; one with several is animated, its pictures
// being its frames in order. The letters are the columns marked off when
// "Shaddow Buttons" is checked.
struct PatternPicture
{
    // The table numbers its entries from 1 to 21 without a gap and in order, so the entry for
    // index i stands at position i - 1 of the vector.
    int index;
    const char *caption;
    // In the order of BINGO, empty where no column is marked off. The letters can't be worked out
    // from the pictures: Four Corner has ING, the three columns without an X, but Kite has N
    // although its centre cell is an X.
    const char *shadedLetters;
    // Each picture is one string of 25 characters: adjacent literals join, and only the comma
    // after a fifth row starts the next frame. Without that comma two frames would become one
    // string of 50, still compile, and count as one picture. Frames may repeat and keep their
    // place: the second and sixth of Dbl Stamp are the same.
    std::vector<const char *> pictures;

    // Bingo with four pictures gives true, Four Corner with one gives false, as would an entry
    // with none.
    bool animated() const { return pictures.size() > 1; }
};

// clang-format off
inline const std::vector<PatternPicture> &patternPictures()
{
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid between calls. As the function is inline, every source file that includes this header
    // shares the one table.
    static const std::vector<PatternPicture> table {
        {1, "Bingo", "", {
            "X...."
            ".X..."
            "..X.."
            "...X."
            "....X",

            "..X.."
            "..X.."
            "..X.."
            "..X.."
            "..X..",

            "....X"
            "...X."
            "..X.."
            ".X..."
            "X....",

            "....."
            "....."
            "XXXXX"
            "....."
            "....."}},
        {2, "Four Corner", "ING", {
            "X...X"
            "....."
            "....."
            "....."
            "X...X"}},
        {3, "Inside Cor", "BNO", {
            "....."
            ".X.X."
            "....."
            ".X.X."
            "....."}},
        {4, "Stamp", "N", {
            "XX..."
            "XX..."
            "....."
            "....."
            ".....",

            "...XX"
            "...XX"
            "....."
            "....."
            ".....",

            "....."
            "....."
            "....."
            "...XX"
            "...XX",

            "....."
            "....."
            "....."
            "XX..."
            "XX..."}},
        {5, "Dbl Stamp", "N", {
            "XX.XX"
            "XX.XX"
            "....."
            "....."
            ".....",

            "XX..."
            "XX..."
            "....."
            "...XX"
            "...XX",

            "...XX"
            "...XX"
            "....."
            "...XX"
            "...XX",

            "...XX"
            "...XX"
            "....."
            "XX..."
            "XX...",

            "....."
            "....."
            "....."
            "XX.XX"
            "XX.XX",

            "XX..."
            "XX..."
            "....."
            "...XX"
            "...XX",

            "XX..."
            "XX..."
            "....."
            "XX..."
            "XX...",

            "...XX"
            "...XX"
            "....."
            "XX..."
            "XX..."}},
        {6, "Six Pack", "", {
            "XXX.."
            "XXX.."
            "....."
            "....."
            ".....",

            "....."
            ".XX.."
            ".XX.."
            ".XX.."
            ".....",

            "....."
            "....."
            "..XXX"
            "..XXX"
            ".....",

            "....."
            "....."
            "...XX"
            "...XX"
            "...XX",

            "....."
            "....."
            "....."
            "XXX.."
            "XXX..",

            "..XX."
            "..XX."
            "..XX."
            "....."
            "....."}},
        {7, "Nine Pack", "", {
            "XXX.."
            "XXX.."
            "XXX.."
            "....."
            ".....",

            "....."
            "..XXX"
            "..XXX"
            "..XXX"
            ".....",

            "....."
            "....."
            ".XXX."
            ".XXX."
            ".XXX."}},
        {8, "Outside Box", "", {
            "XXXXX"
            "X...X"
            "X...X"
            "X...X"
            "XXXXX"}},
        {9, "Inside Box", "BO", {
            "....."
            ".XXX."
            ".X.X."
            ".XXX."
            "....."}},
        {10, "In Diamond", "BO", {
            "....."
            "..X.."
            ".X.X."
            "..X.."
            "....."}},
        {11, "Out Diamond", "IG", {
            "..X.."
            "....."
            "X...X"
            "....."
            "..X.."}},
        {12, "Clover Leaf", "N", {
            "XX.XX"
            "XX.XX"
            "....."
            "XX.XX"
            "XX.XX"}},
        {13, "Plus Sign", "", {
            "..X.."
            "..X.."
            "XXXXX"
            "..X.."
            "..X.."}},
        {14, "Kite", "N", {
            "XX..."
            "XX..."
            "..X.."
            "...X."
            "....X",

            "...XX"
            "...XX"
            "..X.."
            ".X..."
            "X....",

            "X...."
            ".X..."
            "..X.."
            "...XX"
            "...XX",

            "....X"
            "...X."
            "..X.."
            "XX..."
            "XX..."}},
        {15, "J", "", {
            "XXXXX"
            "..X.."
            "..X.."
            "X.X.."
            "XXX.."}},
        {16, "M", "", {
            "X...X"
            "XX.XX"
            "X.X.X"
            "X...X"
            "X...X"}},
        {17, "N", "", {
            "X...X"
            "XX..X"
            "X.X.X"
            "X..XX"
            "X...X"}},
        {18, "T", "", {
            "XXXXX"
            "..X.."
            "..X.."
            "..X.."
            "..X.."}},
        {19, "U", "", {
            "X...X"
            "X...X"
            "X...X"
            "X...X"
            "XXXXX"}},
        {20, "X", "", {
            "X...X"
            ".X.X."
            "..X.."
            ".X.X."
            "X...X"}},
        {21, "ALL", "", {
            "XXXXX"
            "XXXXX"
            "XXXXX"
            "XXXXX"
            "XXXXX"}},
    };
    return table;
}
// clang-format on

// A card as five rows, for readable failures: "X" where isBlack(k) holds
// for cell k (1 to 25, row by row).
template <typename IsBlack> QString cardPicture(IsBlack isBlack)
{
    QStringList rows;
    for (int row = 0; row < 5; ++row) {
        QString line;
        // The row counts from 0 but the column from 1, which makes the cells run from 1 to 25: row
        // 0, column 1 is cell 1, row 2, column 3 is the centre, 13, and row 4, column 5 is 25.
        for (int column = 1; column <= 5; ++column)
            line += isBlack(row * 5 + column) ? QLatin1Char('X') : QLatin1Char('.');
        rows << line;
    }
    // Slashes stand only between rows, so a card is always 29 characters: Four Corner reads
    // X...X/...../...../...../X...X. Two cards are equal exactly when their strings are.
    return rows.join(QLatin1Char('/'));
}

// The same picture from the table's 25 characters.
inline QString cardPicture(const char *picture)
{
    // Cells count from 1 and characters from 0, hence k - 1. The length isn't checked, so the
    // picture must hold at least 25 characters; any beyond those are ignored, and anything but a
    // capital X is drawn white. The lambda selects the template above, while a string literal
    // selects this overload, since a plain function wins over an equally good template.
    return cardPicture([picture](int k) { return picture[k - 1] == 'X'; });
}

// The column letter of a number.
inline QChar letterOf(int n)
{
    return QLatin1Char("BINGO"[(n - 1) / 15]);
}
