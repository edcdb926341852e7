# Read by cpack before it makes the packages (CPACK_PROJECT_CONFIG_FILE of
# cmake/Packaging.cmake). It refuses, as a failure, what would make packages
# that install and then do not start, or that a distribution cannot take:
# - a machine without dpkg-shlibdeps (dpkg-dev), where cpack would make the
#   programs' packages anyway, depending on none of the libraries they link;
# - a build without Debian's hardening flags (cmake/Hardening.cmake): a
#   sanitizer or unoptimised build, or one configured without dpkg-buildflags.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(tw_how "scripts/install-deps.sh package installs what packaging needs, and `make package` makes the packages")
# On PATH, where a shell finds it (cpack's own search looks in the system's
# folders as well, whatever PATH says).
find_program(tw_shlibdeps dpkg-shlibdeps NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
if(NOT tw_shlibdeps)
  message(FATAL_ERROR "dpkg-shlibdeps is not installed (dpkg-dev): without it the dependencies of "
    "${CPACK_TW_SHLIBDEPS_PACKAGES} on the libraries they link cannot be found, and the packages would "
    "install but not start. ${tw_how}.")
endif()
if(NOT CPACK_TW_HARDENED)
  message(FATAL_ERROR "this build folder was not built with Debian's hardening flags (a sanitizer or "
    "Debug build, or one configured before dpkg-buildflags was installed). ${tw_how}.")
endif()
# A data package has no dependencies; CPack says so at every run, and a
# packager has nothing to do about it. Its other notes are not status lines.
set(CMAKE_MESSAGE_LOG_LEVEL NOTICE)
