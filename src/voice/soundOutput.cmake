# SPDX-License-Identifier: GPL-3.0-or-later
# The sound output and the espeak engine that feeds it, which need Qt Core
# alone: built into the voice module, and with the sanitizers into their
# tests in the fuzz targets' tree.
set(KALVEX_SOUND_OUTPUT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/audioCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audioTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/espeakSynthesiser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pulseOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pulseStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/synthesisWorker.cpp
)
