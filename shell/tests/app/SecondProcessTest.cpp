#include "shell/tests/app/ShellTestApp.h"

#include "shell/app/SingleInstance.h"
#include "shell/app/SuspensionManager.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// A second start of the built program, in the same QUORBEL_HOME as the test.
int RunSecondCopy(const QStringList& arguments, const QString& workingDirectory)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QString::fromUtf8(QUORBEL_EXECUTABLE), arguments);
    if (!process.waitForStarted(5000))
        return -1;
    // The running copy answers from its event loop, so keep it turning.
    if (!PumpShellUntil([&process] { return process.state() == QProcess::NotRunning; }, 15000)) {
        process.kill();
        process.waitForFinished();
        return -2;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3;
}

TEST(SecondProcessTest, ASecondStartHandsItsRequestToTheRunningCopy)
{
    LaunchedApp launched;
    SingleInstance instance;
    ASSERT_TRUE(instance.TryBecomePrimary());
    QList<ActivationRequest> received;
    QObject::connect(&instance, &SingleInstance::ActivationReceived, launched.app.get(), &App::OnActivated);
    QObject::connect(launched.app.get(), &App::Activated,
                     [&received](const ActivationRequest& request) { received << request; });

    const QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    struct Case {
        QStringList arguments;
        ActivationRequest expected;
    } const cases[] = {
        {{"beach photo.jpg"}, {ActivationKind::File, QDir(pictures.path()).filePath("beach photo.jpg")}},
        {{"quorbel://shop/item?id=7"}, {ActivationKind::Protocol, "quorbel://shop/item?id=7"}},
        {{}, {ActivationKind::Launch, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        received.clear();
        EXPECT_EQ(RunSecondCopy(c.arguments, pictures.path()), 0);
        ASSERT_TRUE(PumpShellUntil([&received] { return !received.isEmpty(); }));
        EXPECT_EQ(received, QList<ActivationRequest>{c.expected});
        if (c.expected.Kind != ActivationKind::Launch) {
            ASSERT_FALSE(launched.Home()->Activations().isEmpty());
            EXPECT_EQ(launched.Home()->Activations().last(), c.expected.Argument);
        }
    }
    // The running copy kept its one home page and window.
    EXPECT_EQ(AppModel::CurrentModel().RootFrame()->BackStackDepth(), 0);
    EXPECT_EQ(launched.Home()->Activations().size(), 2);
}

TEST(SecondProcessTest, AFirstStartListensAndSavesItsSessionWhenTerminated)
{
    QProcess process;
    process.start(QString::fromUtf8(QUORBEL_EXECUTABLE), {"quorbel://x"});
    ASSERT_TRUE(process.waitForStarted(5000));
    const auto listening = [] {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::ServerName());
        return socket.waitForConnected(100);
    };
    EXPECT_TRUE(PumpShellUntil(listening, 10000));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    // Ended by a signal, not by the user: the next start restores the session.
    EXPECT_TRUE(App::LastRunWasTerminated());
    EXPECT_TRUE(QFile::exists(SuspensionManager::SessionStateFilePath()));
}

} // namespace
} // namespace Quorbel
