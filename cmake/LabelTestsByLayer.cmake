# Labels the tests of the test program by the layer their file lies in
# (tests/<layer>/...), so that `ctest -L engine` runs one layer's tests.
# Runs after the build, once gtest_discover_tests has written its list.
#   cmake -D PROGRAM=<test program> -D TESTS_FILE=<gtest_discover_tests' file>
#         -D OUTPUT=<labels file> -P LabelTestsByLayer.cmake
# The program says the layer of every test by its gtest name (--list-layers,
# tests/main.cpp); the list says the ctest name of every gtest name.
execute_process(COMMAND "${PROGRAM}" --list-layers OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --list-layers failed (${status})")
endif()
string(REGEX MATCHALL "[^\n]+" pairs "${listing}")
foreach(pair IN LISTS pairs)
  if(pair MATCHES "^([^ ]+) ([^ ]+)$")
    set("layer_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
  endif()
endforeach()

set(labels "")
file(STRINGS "${TESTS_FILE}" added REGEX "^add_test\\(")
foreach(line IN LISTS added)
  # add_test(<guard>NAME<guard> PROGRAM [==[--gtest_filter=SUITE.TEST]==] ...)
  if(NOT line MATCHES "^add_test\\((\\[=*\\[)")
    continue()
  endif()
  set(open "${CMAKE_MATCH_1}")
  string(REPLACE "[" "]" close "${open}")
  string(LENGTH "add_test(${open}" start)
  string(SUBSTRING "${line}" ${start} -1 rest)
  string(FIND "${rest}" "${close}" end)
  if(end LESS 0 OR NOT rest MATCHES "--gtest_filter=([^]]+)\\]")
    continue()
  endif()
  set(filter "${CMAKE_MATCH_1}")
  string(SUBSTRING "${rest}" 0 ${end} name)
  if(DEFINED "layer_${filter}")
    string(APPEND labels "set_tests_properties(${open}${name}${close} PROPERTIES LABELS ${layer_${filter}})\n")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${labels}")
