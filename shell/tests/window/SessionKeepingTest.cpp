#include "shell/tests/window/ShellTestApp.h"
#include "shell/window/CoreFrame.h"
#include "shell/window/SessionChanges.h"
#include "shell/window/SuspensionManager.h"
#include "shell/pages/CorePage.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/MessageQueue.h"
#include "core/files/StorageFolders.h"
#include "platform/ui/PageRegistry.h"
#include "texts/AppResources.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSaveFile>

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

void WriteLocal(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(IO::StorageFolders::LocalFolder().Path());
    QSaveFile file(QDir(IO::StorageFolders::LocalFolder().Path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
}

// The word the start shows, once the launch's own events have run; empty
// when none comes.
QString WordAtStart()
{
    // A long word stays until it is dismissed, in a queue of its own.
    const auto shown = [] { return MessageQueue::ShownLasting() ? MessageQueue::ShownLasting() : MessageQueue::Shown(); };
    PumpShellUntil([&] { return shown() != nullptr; }, 1500);
    return shown() ? shown()->Text() : QString();
}

TEST(SessionKeepingTest, AStartAfterARunThatBrokeOffSaysWhatCameBackAndOtherStartsSayNothing)
{
    const struct Case {
        const char* last;
        QByteArray runEnd;
        QByteArray session; // empty: no file
        std::function<QString()> word;
    } cases[] = {
        {"broke off on home", "running", "", [] { return AppResources::msg_broken_off_nothing_open(); }},
        {"broke off, its session spoilt", "running", "<not a session",
         [] { return AppResources::msg_broken_off_not_restored(); }},
        {"ended by the system", "terminated", "", [] { return QString(); }},
        {"closed by the user", "closed", "", [] { return QString(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        const Testing::QuorbelHomeGuard home;
        WriteLocal(QString::fromLatin1(App::RunEndFileName), c.runEnd);
        if (!c.session.isEmpty())
            WriteLocal(QString::fromLatin1(SuspensionManager::SessionStateFileName), c.session);
        Testing::LaunchedApp launched;
        const QString expected = c.word();
        const QString word = WordAtStart();
        if (expected.contains(QLatin1String("%s")))
            EXPECT_TRUE(word.startsWith(expected.left(expected.indexOf(QLatin1String("%s"))))) << word.toStdString();
        else
            EXPECT_EQ(word, expected);
    }
}

QByteArray ReadLocal(const QString& name)
{
    QFile file(QDir(IO::StorageFolders::LocalFolder().Path()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A run that reached ReachedPage and kept it, then was let go: with
// killed, its files are put back as they were before it went, as a kill
// leaves them; else as its own end left them.
void RunToReachedPage(bool killed)
{
    Platform::PageRegistry::Register<ReachedPage>("ReachedPage");
    const QString runEnd = QString::fromLatin1(App::RunEndFileName);
    const QString session = QString::fromLatin1(SuspensionManager::SessionStateFileName);
    QByteArray runEndAtKill;
    QByteArray sessionAtKill;
    {
        Testing::LaunchedApp first;
        AppModel::CurrentModel().RootFrame()->Navigate("ReachedPage");
        ASSERT_TRUE(PumpShellUntil([&] { return ReadLocal(session).contains("ReachedPage"); },
                                   Testing::BusyMachineMs));
        runEndAtKill = ReadLocal(runEnd);
        sessionAtKill = ReadLocal(session);
    }
    if (killed) {
        WriteLocal(runEnd, runEndAtKill);
        WriteLocal(session, sessionAtKill);
    }
}

TEST(SessionKeepingTest, APageKeptBeforeTheRunBrokeOffComesBackWithTheWord)
{
    const Testing::QuorbelHomeGuard home;
    ASSERT_NO_FATAL_FAILURE(RunToReachedPage(true));
    ASSERT_EQ(RunEnd(), "running");
    Testing::LaunchedApp second;
    EXPECT_EQ(WordAtStart(), AppResources::msg_broken_off_restored());
    EXPECT_TRUE(dynamic_cast<ReachedPage*>(AppModel::CurrentModel().RootFrame()->Content()));
}

// Two starts in one process and one home, the first let go by its owner
// with no end of its own: that run did not break off, and what it kept is
// not brought back.
TEST(SessionKeepingTest, AnAppLetGoWithoutAnEndIsNoRunThatBrokeOff)
{
    const Testing::QuorbelHomeGuard home;
    ASSERT_NO_FATAL_FAILURE(RunToReachedPage(false));
    EXPECT_EQ(RunEnd(), "closed");
    EXPECT_FALSE(App::LastRunBrokeOff());
    Testing::LaunchedApp second;
    EXPECT_EQ(WordAtStart(), QString());
    EXPECT_NE(second.Home(), nullptr);
}

// Records what each saving of its state was told.
class StayingPage final : public CorePage {
public:
    QList<bool> stays;

protected:
    void SaveState(SaveStateEventArgs& e) override { stays << e.PageStays; }
};

TEST(SessionKeepingTest, AKeepWhileTheRunGoesOnTellsThePageItStaysAndTheEndDoesNot)
{
    const Testing::QuorbelHomeGuard home;
    Testing::LaunchedApp launched;
    Platform::PageRegistry::Register<StayingPage>("StayingPage");
    AppModel::CurrentModel().RootFrame()->Navigate("StayingPage");
    auto* const page = dynamic_cast<StayingPage*>(AppModel::CurrentModel().RootFrame()->Content());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return !page->stays.isEmpty(); }, Testing::BusyMachineMs));
    EXPECT_FALSE(page->stays.contains(false));
    launched.app->SaveSession(false);
    EXPECT_EQ(page->stays.count(false), 1);
    EXPECT_FALSE(page->stays.last());
}

} // namespace
} // namespace Quorbel
