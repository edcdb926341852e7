# The Debian packages `cpack -G DEB` makes in a build folder, one for each
# install component:
#   tumblewick       the program (component program): the game in /usr/games,
#                    the replay harness in /usr/bin, the decoder module in
#                    /usr/lib/games/tumblewick (private: ldconfig is not run), the
#                    desktop entry, the icons, the metainfo, the manual pages
#   tumblewick-data  the demo game (component data), the same on every machine
# Each holds the copyright file and the changelog Debian's policy asks for.
set(TW_MAINTAINER "The Tumblewick developers <tumblewick@example.org>")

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

# The changelog, compressed as the manual pages are.
execute_process(COMMAND date -u -R -d "${TW_RELEASE_DATE} 12:00" OUTPUT_VARIABLE TW_RELEASE_DATE_RFC2822
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
foreach(package tumblewick tumblewick-data)
  set(TW_PACKAGE ${package})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/changelog.in ${changelog}.${package} @ONLY)
  add_custom_command(OUTPUT ${changelog}.${package}.gz
    COMMAND ${TW_GZIP} -9nc ${changelog}.${package} > ${changelog}.${package}.gz
    DEPENDS ${changelog}.${package})
  list(APPEND changelogs ${changelog}.${package}.gz)
endforeach()
add_custom_target(package_changelogs ALL DEPENDS ${changelogs})
foreach(component_package program:tumblewick data:tumblewick-data)
  string(REPLACE ":" ";" pair ${component_package})
  list(GET pair 0 component)
  list(GET pair 1 package)
  install(FILES ${copyright_file} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
  install(FILES ${changelog}.${package}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
    RENAME changelog.gz COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tumblewick)
set(CPACK_PACKAGE_VENDOR "The Tumblewick developers")
set(CPACK_PACKAGE_CONTACT ${TW_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_COMPONENT_PROGRAM_DEPENDS data)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tumblewick)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# What no library link tells: the launcher's fonts (Liberation Sans for
# Arial, Lato for Arial Black). Qt's plugins for the X display, the pictures
# and the sound come with the Qt libraries the program links; a Wayland
# desktop shows the windows natively with Qt's Wayland plugin.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "fonts-liberation2, fonts-lato")
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS "qt6-wayland")
# The first line is the synopsis; CPack indents the rest as Debian's
# control files have it.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "point-and-click game for young children in an animal clinic
The player is the doctor of an animal clinic: walks through its halls and
rooms, takes tools onto the tool bar and treats the patients, whose last
step of treatment is a small game (clicking germs away, a sliding-tile
puzzle, a brick game or a shooter). A launcher for the parent sets the
difficulty for the child's age and can put the child's own face, cut out
of a photo, on the doctor.

The package also holds tumblewick-replay, which plays a game from a script
without a window, for the authors of games.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME tumblewick-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "point-and-click game for young children - demo game
The demo game of Tumblewick: a small animal clinic on two floors, with a
puppy, a kitten, a calf and a monkey to make well, and its pictures and
sounds.")

include(CPack)
