# SPDX-License-Identifier: GPL-3.0-or-later
# The program's GUI-free libraries, one for each folder that has GUI-free
# code, beside that folder's library of windows. They link only Qt Core, so
# the rule tests and the fuzz targets take them without a window system;
# kalvex_gui_free is all of them.
set(KALVEX_SRC ${CMAKE_CURRENT_LIST_DIR})
include(${KALVEX_SRC}/folders.cmake)

# The flashing of the bingo announcement.
kalvex_folder_library(kalvex_announce_rules announce GUI_FREE bingoFlash.cpp)
# Parsing a typed entry, the board's marks and text, the call rules and the
# random draw.
kalvex_folder_library(kalvex_board_rules board GUI_FREE
  boardMarks.cpp boardText.cpp callRules.cpp randomDraw.cpp typedEntry.cpp)
# The numbered cards: their numbers, the ways each pattern is made on one,
# the check of a claimed card, the typed card number and the printed sheet.
kalvex_folder_library(kalvex_cards_rules cards GUI_FREE
  cardCheck.cpp cardEntry.cpp cardForms.cpp cardNumbers.cpp cardSheet.cpp)
# The players' display's layout, its screen, its reopening and its text.
kalvex_folder_library(kalvex_display_rules display GUI_FREE
  displayFit.cpp displayReopening.cpp displayScreen.cpp displayText.cpp)
# The check of a module file's headers, read from the file.
kalvex_folder_library(kalvex_module_file modules GUI_FREE moduleFile.cpp)
# The pattern card's places, the pattern catalogue and its frames.
kalvex_folder_library(kalvex_patterns_rules patterns GUI_FREE patternCard.cpp patternCatalogue.cpp)
# The help text: the help file's reading and its text.
kalvex_folder_library(kalvex_help_text shell/help GUI_FREE
  helpDocument.cpp helpFile.cpp helpLines.cpp rtfLexer.cpp rtfReader.cpp rtfTables.cpp)
# The main window's scale.
kalvex_folder_library(kalvex_shell_mainwindow_rules shell/mainwindow GUI_FREE layoutFit.cpp)
# The settings file: its text, and its reading and atomic replacement on POSIX.
kalvex_folder_library(kalvex_settings_file shell/settings GUI_FREE iniText.cpp mod_ini_Stuff.cpp)
# The rich-text view's position mapping.
kalvex_folder_library(kalvex_shell_widgets_rules shell/widgets GUI_FREE textPositions.cpp)
# The second saying.
kalvex_folder_library(kalvex_voice_rules voice GUI_FREE secondSaying.cpp)

add_library(kalvex_gui_free INTERFACE)
get_property(gui_free_libraries GLOBAL PROPERTY KALVEX_GUI_FREE_LIBRARIES)
target_link_libraries(kalvex_gui_free INTERFACE ${gui_free_libraries})
