# Copies a game as the build made it over the folder the program plays:
#   cmake -D FROM=<game as built> -D TO=<folder played> -P RefreshPlayedGame.cmake
# What the game wrote there (settings, saved game, logs, the photo's
# pictures) stays, and so does whatever else was put there. The game's own
# files that the last copy brought and the game no longer has are removed,
# so that the folder played holds the game as it is now. <TO>.files, beside
# the folder, lists what the last copy brought.
file(GLOB_RECURSE brought LIST_DIRECTORIES false RELATIVE ${FROM} ${FROM}/*)
set(listing ${TO}.files)
if(EXISTS ${listing})
  file(STRINGS ${listing} gone)
  if(brought)
    list(REMOVE_ITEM gone ${brought})
  endif()
  foreach(file IN LISTS gone)
    file(REMOVE ${TO}/${file})
  endforeach()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_directory ${FROM} ${TO} COMMAND_ERROR_IS_FATAL ANY)
list(JOIN brought "\n" text)
file(WRITE ${listing} "${text}\n")
