# Fails the configure when a .cpp file of a folder the build reads is in no
# target, naming the file and the CMakeLists.txt that should take it: a file
# added on one branch must never be left out of the build (or the tests) on
# merging without a word. Most folders take every file they hold
# (tw_sources); a folder that lists its files one by one, and a file added
# beside a main program, are caught here.
#
# A file an option leaves out on purpose (FFmpeg off, no OpenGL widget) is
# named by tw_left_out() where the option is read. The top folder holds no
# sources of its own; a folder the build does not read (bench/ without
# TW_BUILD_BENCH, say) is not looked at, and neither are the tests' fixture
# games.

# tw_left_out(<files...>): files this configuration builds on purpose into no target.
function(tw_left_out)
  set_property(GLOBAL APPEND PROPERTY TW_SOURCES_LEFT_OUT ${ARGN})
endfunction()

function(tw_collect_directories dir out)
  set(found ${dir})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    tw_collect_directories(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(tw_check_every_source_built)
  tw_collect_directories(${PROJECT_SOURCE_DIR} directories)
  set(built "")
  foreach(dir IN LISTS directories)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(sources ${target} SOURCES)
      if(NOT sources)
        continue()
      endif()
      get_target_property(target_dir ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        if(NOT source MATCHES "^\\$<")
          get_filename_component(source ${source} ABSOLUTE BASE_DIR ${target_dir})
          list(APPEND built ${source})
        endif()
      endforeach()
    endforeach()
  endforeach()
  get_property(left_out GLOBAL PROPERTY TW_SOURCES_LEFT_OUT)
  list(APPEND built ${left_out})

  set(missing "")
  list(REMOVE_ITEM directories ${PROJECT_SOURCE_DIR})
  foreach(dir IN LISTS directories)
    file(GLOB_RECURSE present ${dir}/*.cpp)
    list(FILTER present EXCLUDE REGEX "/tests/fixtures/")
    list(REMOVE_ITEM present ${built})
    list(APPEND missing ${present})
  endforeach()
  list(REMOVE_DUPLICATES missing)
  set(told "")
  foreach(file IN LISTS missing)
    # The CMakeLists.txt nearest above the file is the one to take it.
    get_filename_component(owner ${file} DIRECTORY)
    while(NOT owner IN_LIST directories)
      get_filename_component(owner ${owner} DIRECTORY)
    endwhile()
    file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
    file(RELATIVE_PATH lists ${PROJECT_SOURCE_DIR} ${owner}/CMakeLists.txt)
    string(APPEND told "\n  ${shown} is in no target: add it to one in ${lists}")
  endforeach()
  if(told)
    message(FATAL_ERROR "Sources the build would leave out:${told}")
  endif()
endfunction()
