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
  # given to the discovery as a property keeps only its first item.
  set(environment QT_QPA_PLATFORM=offscreen TARVO_SETTINGS=${CMAKE_CURRENT_BINARY_DIR}/${name}-settings.ini)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
if(@name@_TESTS)
  set_tests_properties(${@name@_TESTS} PROPERTIES ENVIRONMENT "@environment@")
endif()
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
