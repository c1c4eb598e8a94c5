# A QtTest executable that drives real widgets on Qt's offscreen platform. QtTest's watchdog
# gives a test function 5 minutes; the 10 MiB paste takes longer under the sanitizers.
# Usage: letterjig_add_qt_test(NAME SOURCES file... LIBRARIES target...)
function(letterjig_add_qt_test name)
    cmake_parse_arguments(arg "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} test_support Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_FUNCTION_TIMEOUT=900000"
        LABELS window)
endfunction()
