#include "shell/tests/window/ShellTestApp.h"
#include "shell/window/CoreFrame.h"
#include "shell/window/SessionChanges.h"
#include "shell/window/SuspensionManager.h"
#include "shell/pages/CorePage.h"
#include "core/files/StorageFolders.h"
#include "platform/ui/PageRegistry.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::PumpShellUntil;

QByteArray RunEnd()
{
    QFile file(QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QString::fromLatin1(App::RunEndFileName)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

bool SessionKept()
{
    return QFile::exists(SuspensionManager::SessionStateFilePath());
}

void Release(QWidget& window)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

void TypeKey(QWidget& window)
{
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &key);
}

TEST(SessionKeepingTest, TheSessionIsKeptSoonAfterEachChangeWhileTheRunGoesOn)
{
    const Testing::QuorbelHomeGuard home;
    Testing::LaunchedApp launched;
    MainWindow& window = *launched.app->Window();
    const struct Case {
        const char* change;
        std::function<void()> make;
    } cases[] = {
        {"a press released", [&] { Release(window); }},
        {"a key typed", [&] { TypeKey(window); }},
        {"a page's finished step", [] { SessionChanges::Notify(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        QFile::remove(SuspensionManager::SessionStateFilePath());
        c.make();
        // Not at once: the user may go on.
        EXPECT_TRUE(launched.app->Keeping().IsPending());
        EXPECT_FALSE(SessionKept());
        ASSERT_TRUE(PumpShellUntil(SessionKept, Testing::BusyMachineMs));
        // The run has not ended: the next start sees a run that broke off
        // if it is killed now.
        EXPECT_EQ(RunEnd(), "running");
        EXPECT_TRUE(App::LastRunBrokeOff());
    }
}

class ReachedPage final : public CorePage {};

TEST(SessionKeepingTest, APageReachedIsKeptWithNoPressAfterIt)
{
    const Testing::QuorbelHomeGuard home;
    Testing::LaunchedApp launched;
    Platform::PageRegistry::Register<ReachedPage>("ReachedPage");
    // The launch keeps its first page: that keep is over first.
    ASSERT_TRUE(PumpShellUntil(SessionKept, Testing::BusyMachineMs));
    QFile::remove(SuspensionManager::SessionStateFilePath());
    AppModel::CurrentModel().RootFrame()->Navigate("ReachedPage");
    ASSERT_TRUE(PumpShellUntil(SessionKept, Testing::BusyMachineMs));
    QFile file(SuspensionManager::SessionStateFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("ReachedPage"));
    EXPECT_EQ(RunEnd(), "running");
}

TEST(SessionKeepingTest, AfterTheUserClosedTheWindowNothingMoreIsKeptAndTheNextStartIsOnHome)
{
    const Testing::QuorbelHomeGuard home;
    Testing::LaunchedApp launched;
    MainWindow& window = *launched.app->Window();
    Release(window);
    ASSERT_TRUE(launched.app->Keeping().IsPending());
    launched.app->SaveSession(true);
    EXPECT_FALSE(launched.app->Keeping().IsPending());
    ASSERT_EQ(RunEnd(), "closed");
    QFile::remove(SuspensionManager::SessionStateFilePath());
    Release(window);
    // The change's wait runs out with nothing written.
    PumpShellUntil([] { return SessionKept(); }, 2500);
    EXPECT_FALSE(SessionKept());
    EXPECT_EQ(RunEnd(), "closed");
    EXPECT_FALSE(App::LastRunWasTerminated());
    EXPECT_FALSE(App::LastRunBrokeOff());
}

} // namespace
} // namespace Quorbel
