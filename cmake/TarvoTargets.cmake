include(GoogleTest)

# tarvo_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable per target; every window runs headless and every
# test gets its own settings file so nothing touches the user's settings.
function(tarvo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  # The environment is set by a file included after the discovery's: a list
  # given to the discovery as a property keeps only its first item. Tests of
  # one executable run at once, so each has a settings file of its own,
  # named by a hash of the test's name (which holds spaces and "#"), in a
  # folder cleared before the executable's first test runs so no run sees
  # what an earlier one left.
  set(settings ${CMAKE_CURRENT_BINARY_DIR}/${name}-settings)
  set(cleared ${name}_settings_cleared)
  add_test(NAME ${cleared} COMMAND ${CMAKE_COMMAND} -E rm -rf ${settings})
  set_tests_properties(${cleared} PROPERTIES FIXTURES_SETUP ${cleared})
  set(topics ${CMAKE_CURRENT_BINARY_DIR}/${name}-help-topics)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
foreach(test IN LISTS @name@_TESTS)
  string(MD5 key "${test}")
  set_tests_properties("${test}" PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;TARVO_SETTINGS=@settings@/${key}.ini;TARVO_HELP_TOPICS_MET=@topics@")
  set_tests_properties("${test}" PROPERTIES FIXTURES_REQUIRED @cleared@)
endforeach()
]=])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# tarvo_help_coverage(<test target> CHECK <test> SUITES <suite> ...)
# The help file's check over the topics the walks of SUITES met, each walk
# in a process of its own: the walks leave their topics in the target's
# folder of records (TARVO_HELP_TOPICS_MET), cleared before them, and the
# CHECK test reads them after the last one. Run alone, the check finds no
# records and is skipped.
function(tarvo_help_coverage target)
  cmake_parse_arguments(ARG "" "CHECK" "SUITES" ${ARGN})
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-help-topics)
  set(cleared ${target}_help_topics_cleared)
  set(walked ${target}_help_topics_walked)
  # Set anew here, so with the settings' fixture of tarvo_add_test.
  set(settings_cleared ${target}_settings_cleared)
  add_test(NAME ${cleared} COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder})
  set_tests_properties(${cleared} PROPERTIES FIXTURES_SETUP ${cleared})
  list(JOIN ARG_SUITES "|" suites)
  # The walks start a program afresh on a freshly written job for each of
  # hundreds of commands, and every file written is flushed to the disk:
  # on a disk the flushes, not the dialogs, take most of a walk's time.
  # Their jobs go to a folder in memory where the system has one.
  set(walk_environment "")
  if(IS_DIRECTORY /dev/shm)
    set(walk_environment ENVIRONMENT_MODIFICATION "TMPDIR=set:/dev/shm")
  endif()
  # The tests are known once discovered as CTest starts: their properties
  # are set by a file included after the discovery's.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_help_coverage.cmake)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
foreach(test IN LISTS @target@_TESTS)
  if(test MATCHES "^([^.]*/)?(@suites@)\\.")
    set_tests_properties("${test}" PROPERTIES FIXTURES_REQUIRED "@settings_cleared@;@cleared@;@walked@"
                         @walk_environment@)
  elseif(test STREQUAL "@ARG_CHECK@")
    set_tests_properties("${test}" PROPERTIES FIXTURES_REQUIRED "@settings_cleared@;@cleared@" FIXTURES_CLEANUP "@walked@")
  endif()
endforeach()
]=])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# tarvo_add_library(<name> LIBS ... [TEST_LIBS ...] [SUBDIRS ...])
# A folder's library is every .cpp in it and in the SUBDIRS named; its tests
# are every .cpp in tests/. A folder without sources yet gives an interface
# target so dependants link.
function(tarvo_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;TEST_LIBS;SUBDIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${ARG_SUBDIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(test_sources)
    tarvo_add_test(${name}_tests SOURCES ${test_sources} LIBS ${name} test_support ${ARG_TEST_LIBS})
  endif()
endfunction()
