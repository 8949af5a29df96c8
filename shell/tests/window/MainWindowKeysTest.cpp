#include "shell/tests/window/ShellTestApp.h"

#include "shell/popups/ExitAppPopup.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// The window's own keys, pressed on the program's window as the window
// system delivers them: F11 in and out of full screen (Qt's standard key for
// it is unbound on plain X11), Ctrl+Q the exit question, which alone ends
// the run.
TEST(MainWindowKeysTest, F11TogglesFullScreenAndCtrlQAsksBeforeQuitting)
{
    const LaunchedApp launched;
    MainWindow& window = *launched.app->Window();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWindow* const handle = window.windowHandle();
    ASSERT_FALSE(window.isFullScreen());
    QTest::keyClick(handle, Qt::Key_F11);
    EXPECT_TRUE(PumpShellUntil([&] { return window.isFullScreen(); }));
    QTest::keyClick(handle, Qt::Key_F11);
    EXPECT_TRUE(PumpShellUntil([&] { return !window.isFullScreen(); }));

    int exitRequests = 0;
    QObject::connect(&AppModel::CurrentModel(), &AppModel::ExitRequested, [&exitRequests] { ++exitRequests; });
    const auto question = [&launched] { return qobject_cast<ExitAppPopup*>(launched.Presenter().TopElement()); };
    QTest::keyClick(handle, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(PumpShellUntil([&] { return question() != nullptr; }));
    // Asked again while it shows, the question stays, and stays one.
    QTest::keyClick(handle, Qt::Key_Q, Qt::ControlModifier);
    Testing::PumpShell();
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(window.findChildren<ExitAppPopup*>().size(), 1);
    question()->btnCancel->click();
    EXPECT_TRUE(PumpShellUntil([&] { return question() == nullptr; }, Testing::BusyMachineMs));
    EXPECT_EQ(exitRequests, 0);

    QTest::keyClick(handle, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(PumpShellUntil([&] { return question() != nullptr; }));
    question()->btnConfirm->click();
    EXPECT_TRUE(PumpShellUntil([&] { return exitRequests == 1; }, Testing::BusyMachineMs));
}

} // namespace
} // namespace Quorbel
