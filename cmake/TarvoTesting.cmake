include(GoogleTest)

# tarvo_add_test(<name> SOURCES ... LIBS ...)
# One GoogleTest executable per target; every window runs headless and every
# test gets its own settings file so nothing touches the user's settings.
function(tarvo_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TARVO_SETTINGS=${CMAKE_CURRENT_BINARY_DIR}/${name}-settings.ini")
endfunction()
