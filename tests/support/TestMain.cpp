// The shared main of the program's tests: a QApplication on the offscreen
// platform with the program's own look, and a fresh QUORBEL_HOME for every
// test so that no test sees the files of another or of the user.
#include "platform/ui/ApplicationLook.h"
#include "tests/support/QuorbelHomeGuard.h"
#include "tests/support/TermSignalReport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define QUORBEL_LEAK_CHECK_AT_END 1
#endif

namespace {

class QuorbelHomePerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        m_guard = std::make_unique<Quorbel::Testing::QuorbelHomeGuard>();
    }
    void OnTestEnd(const testing::TestInfo&) override { m_guard.reset(); }

private:
    std::unique_ptr<Quorbel::Testing::QuorbelHomeGuard> m_guard;
};

} // namespace

int main(int argc, char** argv)
{
    // Nothing in a test sends SIGTERM: one that comes names its sender.
    Quorbel::Testing::ReportTermSignalSender();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing a test starts may reach the real community service: its
    // built-in address points at a closed port of this machine instead.
    if (!qEnvironmentVariableIsSet("QUORBEL_API_BASE"))
        qputenv("QUORBEL_API_BASE", "http://127.0.0.1:9/");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName("quorbel-tests");
    // What the tests draw is what the program draws.
    Quorbel::Platform::ApplicationLook::Apply(app, QStringLiteral(QUORBEL_SOURCE_ASSETS));
    testing::UnitTest::GetInstance()->listeners().Append(new QuorbelHomePerTest); // gtest owns listeners
    const int failed = RUN_ALL_TESTS();
#ifdef QUORBEL_LEAK_CHECK_AT_END
    // The leak check runs here, while the thread pools' idle threads still
    // live, instead of at exit: there it would run while the application's
    // end and the static pools' destructors let those threads go, and a
    // thread still ending holds its Qt thread data where the check cannot
    // see it, so that it would be reported as lost. What the application's
    // end itself leaks is not checked.
    __lsan_do_leak_check();
#endif
    return failed;
}
