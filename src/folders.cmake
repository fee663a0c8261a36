# SPDX-License-Identifier: GPL-3.0-or-later
# One library per folder of src/, linked along the layering table
# (scripts/check-layering.allow), which is read here so that the table is
# the one place that says which folder may use which.
#
# A folder's library shows its users only its own folder: it adds to their
# include path a folder of the build tree that holds a single link, named
# like the source folder and leading to it (folders/board/board -> src/board,
# folders/shell_widgets/shell/widgets -> src/shell/widgets). So a file of
# board/ that includes "display/frmDisplay.h" compiles only if board's
# library links display's, which it does only if the table lets board use
# display; the table's check (scripts/check-layering) says the same of each
# include before the build.
#
#   kalvex_folder_library(NAME FOLDER [GUI_FREE] SOURCE...)
# makes the static library NAME of the sources of FOLDER (named relative to
# FOLDER). A GUI_FREE library links Qt Core alone, and only the GUI-free
# libraries of the folders it may use; the others link Qt Widgets.
#
#   kalvex_folder_executable(NAME FOLDER SOURCE...)
# makes the executable NAME, linked like a library of FOLDER.
#
#   kalvex_folder_generated(FOLDER INPUT OUTPUT)
# configures FOLDER/INPUT into a folder of the build tree that every
# library of FOLDER shows to its users beside FOLDER itself, as the table's
# check counts a generated file as of the folder of its .in file.
#
#   kalvex_folder_includes(TARGET FOLDER...)
# gives TARGET, which is not a folder's library (a module, or the objects
# built into one), the include path of the named folders and of the
# folders they may use, without linking their libraries.
#
#   kalvex_link_folders()
# links, once every library is declared, each folder's libraries PRIVATE to
# those of the folders its line of the table names, and to the other
# libraries of its own folder.

set(KALVEX_LAYERING_TABLE ${CMAKE_CURRENT_LIST_DIR}/../scripts/check-layering.allow)
set(KALVEX_FOLDERS_DIR ${CMAKE_BINARY_DIR}/folders)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KALVEX_LAYERING_TABLE})

# The name of FOLDER in target and folder names: shell/widgets -> shell_widgets.
function(kalvex_folder_id folder out)
  string(REPLACE "/" "_" id "${folder}")
  set(${out} ${id} PARENT_SCOPE)
endfunction()

# Reads the table into the global properties KALVEX_FOLDERS (every folder
# with a line) and KALVEX_USES_<id> (the folders that folder may use).
function(kalvex_read_layering_table)
  get_property(done GLOBAL PROPERTY KALVEX_FOLDERS DEFINED)
  if(done)
    return()
  endif()
  file(STRINGS ${KALVEX_LAYERING_TABLE} lines)
  set(folders)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(NOT line MATCHES "^([^:]*):(.*)$")
      continue()
    endif()
    string(STRIP "${CMAKE_MATCH_1}" folder)
    string(STRIP "${CMAKE_MATCH_2}" uses)
    separate_arguments(uses UNIX_COMMAND "${uses}")
    kalvex_folder_id("${folder}" id)
    list(APPEND folders "${folder}")
    set_property(GLOBAL PROPERTY KALVEX_USES_${id} "${uses}")
  endforeach()
  set_property(GLOBAL PROPERTY KALVEX_FOLDERS "${folders}")
endfunction()
kalvex_read_layering_table()

function(kalvex_folder_uses folder out)
  get_property(folders GLOBAL PROPERTY KALVEX_FOLDERS)
  if(NOT folder IN_LIST folders)
    message(FATAL_ERROR "The folder ${folder} has no line in ${KALVEX_LAYERING_TABLE}")
  endif()
  kalvex_folder_id("${folder}" id)
  get_property(uses GLOBAL PROPERTY KALVEX_USES_${id})
  set(${out} ${uses} PARENT_SCOPE)
endfunction()

# The include folder that shows FOLDER alone, made on first use.
function(kalvex_folder_include_dir folder out)
  kalvex_folder_id("${folder}" id)
  set(dir ${KALVEX_FOLDERS_DIR}/${id})
  # Made again when it leads elsewhere, as after the source tree moved.
  set(link ${dir}/${folder})
  set(leads_to "")
  if(IS_SYMLINK ${link})
    file(READ_SYMLINK ${link} leads_to)
  endif()
  if(NOT leads_to STREQUAL "${KALVEX_SRC}/${folder}")
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(REMOVE ${link})
    file(CREATE_LINK ${KALVEX_SRC}/${folder} ${link} SYMBOLIC)
  endif()
  set(${out} ${dir} ${KALVEX_FOLDERS_DIR}/generated/${id} PARENT_SCOPE)
endfunction()

function(kalvex_folder_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "GUI_FREE" "" "")
  kalvex_folder_uses("${folder}" uses) # fails on a folder the table lacks
  set(sources)
  foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
    list(APPEND sources ${KALVEX_SRC}/${folder}/${source})
  endforeach()
  add_library(${name} STATIC ${sources})
  kalvex_folder_include_dir("${folder}" dirs)
  target_include_directories(${name} PUBLIC ${dirs})
  if(arg_GUI_FREE)
    target_link_libraries(${name} PUBLIC Qt6::Core)
    set_property(GLOBAL APPEND PROPERTY KALVEX_GUI_FREE_LIBRARIES ${name})
  else()
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
  endif()
  set_target_properties(${name} PROPERTIES KALVEX_FOLDER "${folder}" KALVEX_GUI_FREE "${arg_GUI_FREE}")
  kalvex_folder_id("${folder}" id)
  set_property(GLOBAL APPEND PROPERTY KALVEX_LIBRARIES_${id} ${name})
  set_property(GLOBAL APPEND PROPERTY KALVEX_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY KALVEX_FOLDER_TARGETS ${name})
endfunction()

# The executable of the top folder's main(), linked along its line like a library.
function(kalvex_folder_executable name folder)
  kalvex_folder_uses("${folder}" uses)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES KALVEX_FOLDER "${folder}" KALVEX_GUI_FREE "")
  set_property(GLOBAL APPEND PROPERTY KALVEX_FOLDER_TARGETS ${name})
endfunction()

function(kalvex_folder_generated folder input output)
  kalvex_folder_id("${folder}" id)
  configure_file(${KALVEX_SRC}/${folder}/${input} ${KALVEX_FOLDERS_DIR}/generated/${id}/${output} @ONLY)
endfunction()

function(kalvex_folder_includes target)
  set(dirs)
  foreach(folder IN LISTS ARGN)
    kalvex_folder_uses("${folder}" uses)
    foreach(shown IN LISTS folder uses)
      kalvex_folder_include_dir("${shown}" shown_dirs)
      list(APPEND dirs ${shown_dirs})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  target_include_directories(${target} PRIVATE ${dirs})
endfunction()

function(kalvex_link_folders)
  get_property(targets GLOBAL PROPERTY KALVEX_FOLDER_TARGETS)
  foreach(name IN LISTS targets)
    get_target_property(folder ${name} KALVEX_FOLDER)
    get_target_property(gui_free ${name} KALVEX_GUI_FREE)
    kalvex_folder_uses("${folder}" uses)
    set(links)
    foreach(used IN LISTS folder uses)
      kalvex_folder_id("${used}" id)
      get_property(used_libraries GLOBAL PROPERTY KALVEX_LIBRARIES_${id})
      foreach(used_library IN LISTS used_libraries)
        get_target_property(used_gui_free ${used_library} KALVEX_GUI_FREE)
        if(NOT used_library STREQUAL name AND (used_gui_free OR NOT gui_free))
          list(APPEND links ${used_library})
        endif()
      endforeach()
    endforeach()
    if(links)
      target_link_libraries(${name} PRIVATE ${links})
    endif()
  endforeach()
endfunction()
