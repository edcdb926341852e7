# Debian's hardening, as dpkg-buildflags gives it to the packages Debian
# builds, with bind-now too: fortified C library calls, the stack protector,
# relocations made read-only and bound at the start. Every target takes it,
# since the packaged programs link the project's libraries, whose calls must
# be fortified as well. Left out of the sanitizer and fuzz builds, whose own
# checks stand in for it, and of unoptimised builds, where glibc's
# fortification warns and does nothing. TW_HARDENED tells the packaging
# whether this build got it (a package is made only of a hardened build).
#
# The build type keeps its own optimisation and debugging flags, the build
# folder's paths stay in the debugging information for the developers'
# debuggers (the packages are stripped), and the warnings Debian's flags make
# errors (the format check) only warn, as every other warning of a plain
# build does, unless TW_WARNINGS_AS_ERRORS asks for errors.
set(TW_HARDENED OFF)
set(tw_optimised_builds Release RelWithDebInfo MinSizeRel)
find_program(TW_DPKG_BUILDFLAGS dpkg-buildflags)
if(TW_SANITIZE OR TW_BUILD_FUZZ)
  message(STATUS "Debian's hardening flags are left out: the sanitizers check instead")
elseif(NOT CMAKE_BUILD_TYPE IN_LIST tw_optimised_builds)
  message(STATUS "Debian's hardening flags are left out of a ${CMAKE_BUILD_TYPE} build")
elseif(NOT TW_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags is not installed (dpkg-dev): the programs are built without Debian's hardening flags")
else()
  set(tw_buildflags_env
    "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
    "DEB_CPPFLAGS_MAINT_STRIP=" "DEB_CXXFLAGS_MAINT_STRIP=-g -O2" "DEB_LDFLAGS_MAINT_STRIP=")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${tw_buildflags_env} ${TW_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(tw_hardening_${kind} UNIX_COMMAND "${flags}")
    if(NOT TW_WARNINGS_AS_ERRORS)
      list(TRANSFORM tw_hardening_${kind} REPLACE "^-Werror=" "-W")
    endif()
  endforeach()
  add_compile_options(${tw_hardening_CPPFLAGS} ${tw_hardening_CXXFLAGS})
  add_link_options(${tw_hardening_LDFLAGS})
  set(TW_HARDENED ON)
endif()
