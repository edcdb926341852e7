# Shared settings for the project's own targets: the warnings, the
# repository root as the include root ("engine/model/GameObject.h").

# gcc's -Wshadow=local has no clang spelling; clang's -Wshadow is the nearest.
# Warnings become errors only where TW_WARNINGS_AS_ERRORS asks (CI does): a
# user's or packager's build, with another compiler or optimisation level that
# may warn falsely, must not fail on a warning.
# The option is off by default; .ci/run turns it on through make (TW_WERROR=ON).
# g++ 12 at -O3 (Release) warns falsely about overlapping copies inside
# std::string's operator+ (gcc bug 105329); only there is -Wrestrict off.
set(tw_gcc12_release $<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>,$<CONFIG:Release>>)
function(tw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    $<IF:$<CXX_COMPILER_ID:Clang>,-Wshadow,-Wshadow=local>
    -Wnon-virtual-dtor -Woverloaded-virtual
    $<${tw_gcc12_release}:-Wno-restrict>)
  # CMake's own switch, so that `cmake --compile-no-warning-error` can still
  # lift it from a build folder configured with the option on.
  set_property(TARGET ${target} PROPERTY COMPILE_WARNING_AS_ERROR ${TW_WARNINGS_AS_ERRORS})
endfunction()

# tw_library(NAME <target> SOURCES <files...> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# Beside each library, <target>_link_check links all of it, every object
# file, with nothing but what it names: a call into a library it does not
# name (a layer above it, say) is an undefined reference there, whether or
# not a program happens to pull that object in.
set(tw_link_check_main ${PROJECT_BINARY_DIR}/link-check-main.cpp)
file(WRITE ${tw_link_check_main} "int main() { return 0; }\n")
function(tw_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  tw_warnings(${ARG_NAME})
  add_executable(${ARG_NAME}_link_check ${tw_link_check_main})
  target_link_libraries(${ARG_NAME}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${ARG_NAME}>")
endfunction()

# Collects the sources of one folder (and its subfolders unless NO_RECURSE).
# Most folders are built whole this way rather than from a list of their
# files: the folder's map (the README.md at its door, checked by
# scripts/check-maps.sh) is the one list of what it holds, and a file added
# on any branch is built and tested by lying in its folder. Folders that list
# their files, and files beside a main program, are held by
# cmake/CheckEverySourceBuilt.cmake.
function(tw_sources out dir)
  cmake_parse_arguments(ARG "NO_RECURSE" "" "" ${ARGN})
  if(ARG_NO_RECURSE)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
  else()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# tw_manual_page(<source.in> <section> <component>): the manual page filled
# in with the version and the release day, and, when the install runs, with
# the prefix it installs to (@TW_PREFIX@: a package's /usr, --prefix), so
# that the page names the installed files where they are. It is written
# straight to its place, compressed as Debian's policy asks (gzip -9n: no
# name, no time, so every install makes the same file): in
# share/man/man<section>.
find_program(TW_GZIP gzip REQUIRED)
function(tw_manual_page source section component)
  get_filename_component(name ${source} NAME_WLE)
  set(filled ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(TW_PREFIX "@TW_PREFIX@")
  configure_file(${source} ${filled} @ONLY)
  install(CODE "
    set(tw_page \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man${section}/${name}\")
    message(STATUS \"Installing: \${tw_page}.gz\")
    file(READ \"${filled}\" tw_text)
    string(REPLACE \"@TW_PREFIX@\" \"\${CMAKE_INSTALL_PREFIX}\" tw_text \"\${tw_text}\")
    file(WRITE \"\${tw_page}\" \"\${tw_text}\")
    execute_process(COMMAND \"${TW_GZIP}\" -9nf \"\${tw_page}\" COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${tw_page}.gz\")
  " COMPONENT ${component})
endfunction()

# tw_install_program(<target> <destination> <component>): installs a program
# or a module. An install that strips (cpack, `cmake --install --strip`)
# also drops the sections Debian's own strip drops, the compilers' names in
# .comment and the .note section, which nothing reads at run time.
function(tw_install_program target destination component)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL EXECUTABLE)
    install(TARGETS ${target} RUNTIME DESTINATION ${destination} COMPONENT ${component})
  else()
    install(TARGETS ${target} LIBRARY DESTINATION ${destination} COMPONENT ${component})
  endif()
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT ${component})
endfunction()
