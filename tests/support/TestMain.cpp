// The shared main of the program's tests: a QApplication on the offscreen
// platform with the program's own look, and a fresh QUORBEL_HOME for every
// test so that no test sees the files of another or of the user.
#include "platform/ui/ApplicationLook.h"
#include "tests/support/QuorbelHomeGuard.h"
#include "tests/support/TermSignalReport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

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
    return RUN_ALL_TESTS();
}
