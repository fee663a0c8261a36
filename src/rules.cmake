# SPDX-License-Identifier: GPL-3.0-or-later
# The program's GUI-free rules: parsing a typed entry, the board's text,
# the call rules, the random draw, the numbered cards (their numbers, the ways each pattern is made on one, the
# check of a claimed card, the typed card number and the printed sheet), the pattern card's places, the pattern
# catalogue and its frames, the flashing of the bingo announcement, the
# players' display's layout, its screen, its return and its text, the main window's scale, the settings file's text,
# the help file's text, the rich-text view's position mapping and the second
# saying. Beside them, the file readers: the settings file's reading and
# atomic replacement on POSIX, the help file's reading and the check of a
# module file's headers. Both link only Qt Core, so the rule tests and the
# fuzz targets can take them without a window system.
set(KALVEX_SRC ${CMAKE_CURRENT_LIST_DIR})
add_library(kalvex_rules STATIC
  ${KALVEX_SRC}/announce/bingoFlash.cpp
  ${KALVEX_SRC}/board/boardMarks.cpp
  ${KALVEX_SRC}/board/boardText.cpp
  ${KALVEX_SRC}/board/callRules.cpp
  ${KALVEX_SRC}/board/randomDraw.cpp
  ${KALVEX_SRC}/board/typedEntry.cpp
  ${KALVEX_SRC}/cards/cardCheck.cpp
  ${KALVEX_SRC}/cards/cardEntry.cpp
  ${KALVEX_SRC}/cards/cardForms.cpp
  ${KALVEX_SRC}/cards/cardNumbers.cpp
  ${KALVEX_SRC}/cards/cardSheet.cpp
  ${KALVEX_SRC}/display/displayFit.cpp
  ${KALVEX_SRC}/display/displayReturn.cpp
  ${KALVEX_SRC}/display/displayScreen.cpp
  ${KALVEX_SRC}/display/displayText.cpp
  ${KALVEX_SRC}/patterns/patternCard.cpp
  ${KALVEX_SRC}/patterns/patternCatalogue.cpp
  ${KALVEX_SRC}/shell/help/helpDocument.cpp
  ${KALVEX_SRC}/shell/help/helpLines.cpp
  ${KALVEX_SRC}/shell/help/rtfLexer.cpp
  ${KALVEX_SRC}/shell/help/rtfReader.cpp
  ${KALVEX_SRC}/shell/help/rtfTables.cpp
  ${KALVEX_SRC}/shell/mainwindow/layoutFit.cpp
  ${KALVEX_SRC}/shell/settings/iniText.cpp
  ${KALVEX_SRC}/shell/widgets/textPositions.cpp
  ${KALVEX_SRC}/voice/secondSaying.cpp
)
target_include_directories(kalvex_rules PUBLIC ${KALVEX_SRC})
target_link_libraries(kalvex_rules PUBLIC Qt6::Core)

add_library(kalvex_file_readers STATIC
  ${KALVEX_SRC}/modules/moduleFile.cpp
  ${KALVEX_SRC}/shell/help/helpFile.cpp
  ${KALVEX_SRC}/shell/settings/mod_ini_Stuff.cpp
)
target_include_directories(kalvex_file_readers PUBLIC ${KALVEX_SRC})
target_link_libraries(kalvex_file_readers PUBLIC kalvex_rules Qt6::Core)
