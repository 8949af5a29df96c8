// The shared main of the tests that need no Qt (the engines'): GoogleTest's
// own, with a SIGTERM that ends a test naming its sender, as the program's
// tests do.
#include "tests/support/TermSignalReport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    Quorbel::Testing::ReportTermSignalSender();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
