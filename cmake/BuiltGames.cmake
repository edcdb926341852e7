# The games the build makes from their data in the tree (games/demo,
# games/example). Each is made whole in a folder that nothing plays, which
# the tests copy and the install takes, and then copied over the folder the
# program plays, where what the game wrote there (its settings, its saved
# game, its logs) stays.
#
# tw_built_game(NAME <name> DATA <data folder> UNPLAYED <folder> PLAYED <folder>
#               [STEPS COMMAND ... [COMMAND ...]] [DEPENDS <file or target>...])
# Makes the target <name>_game. The steps run in order on the copied data
# (drawing its pictures, say); DEPENDS are what else they read. At every
# change the unplayed folder is made anew, so that it holds the data
# folder's files and what the steps add, nothing else: a file removed from
# the tree is gone from it, and from the played folder, at the next build.
set(tw_refresh_played_game ${CMAKE_CURRENT_LIST_DIR}/RefreshPlayedGame.cmake)

function(tw_built_game)
  cmake_parse_arguments(ARG "" "NAME;DATA;UNPLAYED;PLAYED" "STEPS;DEPENDS" ${ARGN})
  file(GLOB_RECURSE data CONFIGURE_DEPENDS ${ARG_DATA}/*)
  # A removed file changes no time the build watches, but it changes this
  # list, which is written only when it changes.
  list(JOIN data "\n" listing)
  set(list_file ${PROJECT_BINARY_DIR}/game-${ARG_NAME}-files.txt)
  set(before "")
  if(EXISTS ${list_file})
    file(READ ${list_file} before)
  endif()
  if(NOT before STREQUAL "${listing}\n")
    file(WRITE ${list_file} "${listing}\n")
  endif()

  set(built ${PROJECT_BINARY_DIR}/game-${ARG_NAME}.stamp)
  add_custom_command(OUTPUT ${built}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${ARG_UNPLAYED}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ARG_DATA} ${ARG_UNPLAYED}
    ${ARG_STEPS}
    COMMAND ${CMAKE_COMMAND} -E touch ${built}
    DEPENDS ${data} ${list_file} ${ARG_DEPENDS}
    COMMENT "Building the ${ARG_NAME} game in ${ARG_UNPLAYED}")
  set(played ${PROJECT_BINARY_DIR}/game-${ARG_NAME}-played.stamp)
  add_custom_command(OUTPUT ${played}
    COMMAND ${CMAKE_COMMAND} -D FROM=${ARG_UNPLAYED} -D TO=${ARG_PLAYED} -P ${tw_refresh_played_game}
    COMMAND ${CMAKE_COMMAND} -E touch ${played}
    DEPENDS ${built} ${tw_refresh_played_game}
    COMMENT "Copying the ${ARG_NAME} game to ${ARG_PLAYED}")
  add_custom_target(${ARG_NAME}_game ALL DEPENDS ${played})
endfunction()
