# The Windows build's own tests, run under Wine: the Win32 peer in one process on a test
# desktop, the code page, and the program end to end; and, read from the executable itself, its
# imports and header and its resources. Every Wine program of a run joins one session, which
# the fixture opens on a desktop of its own and closes at the end, whichever tests are chosen.
set(session ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-session.sh)
add_test(NAME wine_session_open COMMAND ${session} open ${CMAKE_BINARY_DIR}/wine)
add_test(NAME wine_session_close COMMAND ${session} close ${CMAKE_BINARY_DIR}/wine)
set_tests_properties(wine_session_open PROPERTIES FIXTURES_SETUP wine_session)
set_tests_properties(wine_session_close PROPERTIES FIXTURES_CLEANUP wine_session)

add_executable(win32_window_tests windows/Win32WindowTest.cpp)
target_link_libraries(win32_window_tests PRIVATE window platform_ui_peer test_support gtest version
                                                 oleacc oleaut32 uuid)
add_test(NAME win32_window_tests COMMAND win32_window_tests $<TARGET_FILE:Letterjig>)

# The unit tests of every folder in one executable, with the code page's: the alternating case
# follows the system's ANSI code page, which Wine takes from the locale. They run under a German
# locale, the Polish code page's once more under a Polish one, and those of a UTF-8 code page
# under a Hindi one: Hindi has no ANSI code page of its own, and Wine gives it UTF-8, the code
# page that Windows 10 and 11 give every program with their option of UTF-8.
add_executable(windows_unit_tests windows/CodePageTest.cpp windows/UnitTestsMain.cpp)
get_property(unit_tests GLOBAL PROPERTY letterjig_unit_tests)
foreach(unit_test IN LISTS unit_tests)
    get_target_property(sources ${unit_test} SOURCES)
    get_target_property(folder ${unit_test} SOURCE_DIR)
    list(TRANSFORM sources PREPEND ${folder}/)
    get_target_property(libraries ${unit_test} LINK_LIBRARIES)
    target_sources(windows_unit_tests PRIVATE ${sources})
    target_link_libraries(windows_unit_tests PRIVATE ${libraries})
endforeach()
add_test(NAME windows_unit_tests
         COMMAND windows_unit_tests --gtest_filter=-*Polish*:*InTheUTF8CodePage*)
set_tests_properties(windows_unit_tests PROPERTIES
                     ENVIRONMENT "LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8")
add_test(NAME code_page_1250 COMMAND windows_unit_tests --gtest_filter=*Polish*)
set_tests_properties(code_page_1250 PROPERTIES ENVIRONMENT "LANG=pl_PL.UTF-8;LC_ALL=pl_PL.UTF-8")
add_test(NAME code_page_utf8 COMMAND windows_unit_tests --gtest_filter=*InTheUTF8CodePage*)
set_tests_properties(code_page_utf8 PROPERTIES ENVIRONMENT "LANG=hi_IN.UTF-8;LC_ALL=hi_IN.UTF-8")

set(shipped ${PROJECT_BINARY_DIR}/window/shipped/Letterjig.exe)
add_test(NAME win32_imports COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/imports.sh ${shipped})
add_test(NAME win32_resources COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/resources.py ${shipped}
                                      ${PROJECT_SOURCE_DIR}/window/Letterjig.xpm)

add_executable(HoldForWriting windows/HoldForWriting.cpp)
add_executable(WindowTexts windows/WindowTexts.cpp)
target_link_libraries(WindowTexts PRIVATE oleacc oleaut32 ole32 uuid)
add_test(NAME win32_end_to_end
         COMMAND ${session} on ${CMAKE_BINARY_DIR}/wine
                 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/windows.sh ${CMAKE_BINARY_DIR}/wine
                 ${shipped} $<TARGET_FILE:HoldForWriting>
                 $<TARGET_FILE:WindowTexts> ${PROJECT_SOURCE_DIR}/LeetTable.txt)
set_tests_properties(windows_unit_tests code_page_1250 code_page_utf8 win32_window_tests
                     win32_end_to_end
                     PROPERTIES FIXTURES_REQUIRED wine_session)
# one desktop, whose windows the window tests and the end-to-end test look for
set_tests_properties(win32_window_tests win32_end_to_end PROPERTIES RESOURCE_LOCK display)

get_property(windows_tests DIRECTORY PROPERTY TESTS)
set_tests_properties(${windows_tests} PROPERTIES LABELS Windows)
