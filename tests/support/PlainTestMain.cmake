# The report of a SIGTERM's sender, and the main of the tests that are plain
# GoogleTest programs (the engines'), which build without Qt and so also with
# QUORBEL_ENGINES_ONLY.
add_library(quorbel_term_signal_report STATIC ${CMAKE_CURRENT_LIST_DIR}/TermSignalReport.cpp
            ${CMAKE_CURRENT_LIST_DIR}/TermSignalReport.h)
target_include_directories(quorbel_term_signal_report PUBLIC ${PROJECT_SOURCE_DIR})

add_library(quorbel_plain_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/PlainTestMain.cpp)
target_link_libraries(quorbel_plain_test_main PUBLIC GTest::gtest PRIVATE quorbel_term_signal_report)
