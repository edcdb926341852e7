# The Debian packages `cpack -G DEB` makes in a build folder (`make package`
# does it all), one for each install component:
#   tumblewick         the game (component program): the game in /usr/games,
#                      the decoder module in /usr/lib/games/tumblewick
#                      (private: ldconfig is not run), the desktop entry, the
#                      icons, the metainfo, the game's manual page
#   tumblewick-data    the demo game (component data), the same on every machine
#   tumblewick-replay  the replay harness in /usr/bin and its manual page
#                      (component replay): a tool for the authors of games,
#                      not a game, so in a section of its own
# Each holds the copyright file and the changelog Debian's policy asks for.
# What lintian says of them that is not so is overridden, with the reason,
# in cmake/lintian/.
set(TW_MAINTAINER "The Tumblewick developers <tumblewick@example.org>")
set(tw_packages program:tumblewick data:tumblewick-data replay:tumblewick-replay)

# The copyright file in Debian's machine-readable form, its licence text taken
# from LICENSE, so that the two never differ.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
list(FILTER licence_lines EXCLUDE REGEX "^(MIT License|Copyright .*)$")
set(licence_text "")
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND licence_text " ${line}\n")
endforeach()
string(REGEX REPLACE "^ \\.\n( \\.\n)*" "" licence_text "${licence_text}")
set(copyright_file ${PROJECT_BINARY_DIR}/packaging/copyright)
configure_file(${PROJECT_SOURCE_DIR}/cmake/copyright.in ${copyright_file} @ONLY)

# Each package's changelog, every release of cmake/releases.txt, compressed
# as the manual pages are; and its lintian overrides, where it has any.
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
foreach(component_package IN LISTS tw_packages)
  string(REPLACE ":" ";" pair ${component_package})
  list(GET pair 0 component)
  list(GET pair 1 package)
  tw_debian_changelog(entries ${package} ${TW_MAINTAINER})
  file(CONFIGURE OUTPUT ${changelog}.${package} CONTENT "${entries}")
  add_custom_command(OUTPUT ${changelog}.${package}.gz
    COMMAND ${TW_GZIP} -9nc ${changelog}.${package} > ${changelog}.${package}.gz
    DEPENDS ${changelog}.${package})
  list(APPEND changelogs ${changelog}.${package}.gz)
  install(FILES ${copyright_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  install(FILES ${changelog}.${package}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
    RENAME changelog.gz COMPONENT ${component})
  set(overrides ${PROJECT_SOURCE_DIR}/cmake/lintian/${package})
  if(EXISTS ${overrides})
    install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT ${component})
  endif()
endforeach()
add_custom_target(package_changelogs ALL DEPENDS ${changelogs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumblewick)
set(CPACK_PACKAGE_VENDOR "The Tumblewick developers")
set(CPACK_PACKAGE_CONTACT ${TW_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The installed programs and the module drop what Debian's strip drops too
# (tw_install_program).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data replay)
set(CPACK_COMPONENT_PROGRAM_DEPENDS data)
# The harness decodes the sounds with the game's module.
set(CPACK_COMPONENT_REPLAY_DEPENDS program)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Read by cpack before it packs (cmake/PackagingChecks.cmake): it refuses a
# build or a machine that would make packages that do not start.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagingChecks.cmake)
set(CPACK_TW_HARDENED ${TW_HARDENED})
set(CPACK_TW_SHLIBDEPS_PACKAGES tumblewick tumblewick-replay)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tumblewick)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# What no library link tells: the launcher's fonts (Liberation Sans for
# Arial, Lato for Arial Black), and DejaVu Sans, which fontconfig picks for
# sans-serif, the face of Qt's own message boxes and file dialog (with only
# the launcher's fonts that would be Liberation Mono). Qt's plugins for the
# X display, the pictures and the sound come with the Qt libraries the
# program links; a Wayland desktop shows the windows natively with Qt's
# Wayland plugin.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "fonts-liberation2, fonts-lato, fonts-dejavu-core")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "qt6-wayland")
# The first line is the synopsis; CPack indents the rest as Debian's
# control files have it.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "point-and-click game for young children in an animal clinic
The player is the doctor of an animal clinic: walks through its halls and
rooms, takes tools onto the tool bar and treats the patients, whose last
step of treatment is a small game (clicking germs away, a sliding-tile
puzzle, a brick game or a shooter). A launcher for the parent sets the
difficulty for the child's age and can put the child's own face, cut out
of a photo, on the doctor.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME tumblewick-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "point-and-click game for young children - demo game
The demo game of Tumblewick: a small animal clinic on two floors, with a
puppy, a kitten, a calf and a monkey to make well, and its pictures and
sounds.")

set(CPACK_DEBIAN_REPLAY_PACKAGE_NAME tumblewick-replay)
set(CPACK_DEBIAN_REPLAY_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_REPLAY_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_REPLAY_DESCRIPTION "play a Tumblewick game from a script, without a window
tumblewick-replay plays a game folder of Tumblewick as the game's launcher
starts it, with no window and on a virtual clock, from a script of clicks,
keys and waits, and writes a trace of what the game did and snapshots of
the screen. A script plays the same way at every run on every machine, so
the authors of games can compare its trace and its snapshots with the ones
they expect.")

include(CPack)
