#include "shell/tests/window/ShellTestApp.h"

#include "shell/window/SessionStateXml.h"
#include "shell/window/SingleInstance.h"
#include "shell/window/SuspensionManager.h"

#include "core/files/StorageFolders.h"
#include "platform/ui/NavigationState.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

int RunSecondCopy(const QStringList& arguments, const QString& workingDirectory)
{
    return Testing::RunSecondCopy(QString::fromUtf8(QUORBEL_EXECUTABLE), arguments, workingDirectory);
}

bool Listening()
{
    QLocalSocket socket;
    socket.connectToServer(SingleInstance::ServerName());
    return socket.waitForConnected(100);
}

// A copy of the built program, in the test's QUORBEL_HOME, that says which
// requests it took on its error output.
std::unique_ptr<QProcess> StartCopy(const QStringList& arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorbel.instance.info=true"));
    process->setProcessEnvironment(environment);
    process->start(QString::fromUtf8(QUORBEL_EXECUTABLE), arguments);
    return process;
}

bool Finished(QProcess& process, int limitMs)
{
    return PumpShellUntil([&process] { return process.state() == QProcess::NotRunning; }, limitMs);
}

// Ends a running copy the way the system does, so it saves its session.
void Terminate(QProcess& process)
{
    process.terminate();
    EXPECT_TRUE(process.waitForFinished(15000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
}

QString WritePicture(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

QString TemporaryPath(const QString& relative)
{
    return QDir(IO::StorageFolders::TemporaryFolder().Path()).filePath(relative);
}

QVariantMap FileParameter(const QString& path)
{
    return {{"FilePath", path}, {"OriginSources", QString()}, {"IsSticker", false}};
}

// The state a run leaves when the system ends it with the editor open on a
// picture of the temporary folder, over the home page.
void WriteEditorSession(const QString& picture)
{
    Platform::NavigationState navigation;
    navigation.BackStack = {{"HomePage", QString(), {}}};
    navigation.Current = Platform::PageStackEntry{
        "Editor",
        QVariantMap{{"DestinationImagePipe", "open with quorbel edior Pipe"},
                    {"EditorOpenTime", QDateTime::currentDateTime()}},
        {}};
    const QVariantMap editor{{"SourceImageFile", FileParameter(picture)},
                             {"LastImageFile", QVariantMap{{"0", FileParameter(picture)}}},
                             {"curentImageIndex", 0}};
    const QVariantMap root{{"RootFrame", QVariantMap{{"Navigation", navigation.Serialize()},
                                                     {"Page-0", QVariantMap{}},
                                                     {"Page-1", editor}}}};
    const QByteArray xml = SessionStateXml::Write(root);
    QDir().mkpath(IO::StorageFolders::LocalFolder().Path());
    QSaveFile state(SuspensionManager::SessionStateFilePath());
    ASSERT_TRUE(state.open(QIODevice::WriteOnly));
    state.write(xml);
    ASSERT_TRUE(state.commit());
    QFile runEnd(QDir(IO::StorageFolders::LocalFolder().Path()).filePath(App::RunEndFileName));
    ASSERT_TRUE(runEnd.open(QIODevice::WriteOnly));
    runEnd.write("terminated");
}

struct SavedPage {
    QString Type;
    QString Picture; // the FilePath of its SourceImageFile, if any
};

// The root frame's pages as the last run saved them, the shown one last.
std::vector<SavedPage> SavedPages()
{
    QFile file(SuspensionManager::SessionStateFilePath());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QVariantMap frame = SessionStateXml::Read(file.readAll()).value("RootFrame").toMap();
    const QJsonObject navigation = QJsonDocument::fromJson(frame.value("Navigation").toString().toUtf8()).object();
    QJsonArray entries = navigation.value("back").toArray();
    entries.append(navigation.value("current"));
    std::vector<SavedPage> pages;
    for (qsizetype depth = 0; depth < entries.size(); ++depth) {
        const QVariantMap state = frame.value(QStringLiteral("Page-%1").arg(depth)).toMap();
        pages.push_back({entries[depth].toObject().value("page").toString(),
                         state.value("SourceImageFile").toMap().value("FilePath").toString()});
    }
    return pages;
}

// Long enough for a restored editor that cannot read its picture to have
// given up and gone back to the home page.
constexpr int EditorSettleMs = 2500;

TEST(SecondProcessTest, ASecondStartHandsItsRequestToTheRunningCopy)
{
    LaunchedApp launched;
    SingleInstance instance;
    ASSERT_EQ(instance.TryBecomePrimary(), SingleInstance::Claim::Primary);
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

// Copies started together, each with its picture, must settle to one
// primary that took the picture of every other copy (each request it takes is
// one line on its error output).
void ExpectOnePrimaryTakingEveryPicture(const std::vector<std::unique_ptr<QProcess>>& copies,
                                        const QStringList& pictures)
{
    const auto running = [&copies] {
        return std::count_if(copies.begin(), copies.end(),
                             [](const auto& copy) { return copy->state() != QProcess::NotRunning; });
    };
    ASSERT_TRUE(PumpShellUntil([&] { return running() <= 1; }, 60000)) << running() << " copies still run";
    ASSERT_EQ(running(), 1);
    QProcess* primary = nullptr;
    QSet<QString> handedOver;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (copies[i]->state() != QProcess::NotRunning) {
            primary = copies[i].get();
            continue;
        }
        EXPECT_EQ(copies[i]->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copies[i]->exitCode(), 0) << copies[i]->readAllStandardError().toStdString();
        handedOver << pictures[static_cast<qsizetype>(i)];
    }
    QSet<QString> taken;
    const auto takeLines = [&] {
        for (const QByteArray& line : primary->readAllStandardError().split('\n')) {
            const qsizetype at = line.indexOf("took a request: ");
            if (at >= 0)
                taken << ActivationRequest::FromWire(line.mid(at + 16)).value_or(ActivationRequest{}).Argument;
        }
        return taken.size() >= handedOver.size();
    };
    EXPECT_TRUE(PumpShellUntil(takeLines, 15000));
    EXPECT_EQ(taken, handedOver);
    primary->terminate();
    primary->waitForFinished(15000);
}

TEST(SecondProcessTest, TenSimultaneousStartsLeaveOnePrimaryThatTakesEveryPicture)
{
    const QString folder = Testing::CurrentQuorbelHome() + QStringLiteral("/given");
    std::vector<std::unique_ptr<QProcess>> copies;
    QStringList pictures;
    for (int i = 0; i < 10; ++i)
        pictures << WritePicture(QStringLiteral("%1/picture%2.png").arg(folder).arg(i));
    for (const QString& picture : pictures)
        copies.push_back(StartCopy({picture}));
    ExpectOnePrimaryTakingEveryPicture(copies, pictures);
}

TEST(SecondProcessTest, TenCopiesRacingAtOneInstantLeaveOnePrimaryThatTakesEveryPicture)
{
    // The copies are spawned first and all race from the same moment on.
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 1500;
    std::vector<std::unique_ptr<QProcess>> copies;
    QStringList pictures;
    for (int i = 0; i < 10; ++i) {
        pictures << QStringLiteral("/pictures/%1.png").arg(i);
        copies.push_back(std::make_unique<QProcess>());
        copies.back()->start(QString::fromUtf8(QUORBEL_SINGLE_INSTANCE_PROBE), {QString::number(startAt), pictures.last()});
    }
    ExpectOnePrimaryTakingEveryPicture(copies, pictures);
}

TEST(SecondProcessTest, ALockLeftByAKilledCopyIsTakenOver)
{
    const auto killed = StartCopy({});
    ASSERT_TRUE(PumpShellUntil(Listening, 20000));
    killed->kill(); // SIGKILL, from the process object that still knows it runs
    ASSERT_TRUE(killed->waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(SingleInstance::LockFilePath()));

    const auto primary = StartCopy({});
    ASSERT_TRUE(PumpShellUntil(Listening, 20000));
    const auto second = StartCopy({"quorbel://x"});
    ASSERT_TRUE(Finished(*second, 30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(primary->state(), QProcess::Running);
    Terminate(*primary);
}

// The probe a second start makes before it sets up the window system: only a
// live holder of the lock counts as a running copy, and the probe never keeps
// the lock from the copy that starts after it.
TEST(SecondProcessTest, OnlyALiveHolderOfTheLockCountsAsARunningCopy)
{
    const Testing::QuorbelHomeGuard home;
    EXPECT_FALSE(SingleInstance::PrimaryRunning()); // no lock file yet
    {
        SingleInstance primary;
        ASSERT_EQ(primary.TryBecomePrimary(), SingleInstance::Claim::Primary);
        EXPECT_TRUE(SingleInstance::PrimaryRunning());
        EXPECT_TRUE(primary.IsPrimary());
    }
    EXPECT_FALSE(SingleInstance::PrimaryRunning()); // let go

    // A lock left by a copy that was killed names a process that is gone.
    const auto killed = StartCopy({});
    ASSERT_TRUE(PumpShellUntil(Listening, 20000));
    EXPECT_TRUE(SingleInstance::PrimaryRunning());
    killed->kill(); // SIGKILL, from the process object that still knows it runs
    ASSERT_TRUE(killed->waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(SingleInstance::LockFilePath()));
    EXPECT_FALSE(SingleInstance::PrimaryRunning());
    SingleInstance next;
    EXPECT_EQ(next.TryBecomePrimary(), SingleInstance::Claim::Primary);
}

// Every folder and file below the program's own folders, with what others
// may do with it: none should be listed.
QStringList OpenToOthers(const QStringList& folders)
{
    QStringList open;
    for (const QString& folder : folders) {
        QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDirIterator::Subdirectories);
        QStringList paths{folder};
        while (entries.hasNext())
            paths << entries.next();
        for (const QString& path : paths) {
            struct stat info {};
            if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISLNK(info.st_mode)
                && (info.st_mode & 077) != 0)
                open << QStringLiteral("%1 %2").arg(info.st_mode & 0777, 0, 8).arg(path);
        }
    }
    return open;
}

TEST(SecondProcessTest, WhatTheProgramWritesIsItsUsersAloneWhateverTheUmask)
{
    const mode_t callers = ::umask(022); // the copy inherits it
    const auto copy = StartCopy({"quorbel://x"});
    ::umask(callers);
    ASSERT_TRUE(PumpShellUntil(Listening, 20000));
    // Its lock and socket are in place; the session, the run's end and the
    // settings are written as it ends.
    const QStringList folders{IO::StorageFolders::LocalFolder().Path(), IO::StorageFolders::TemporaryFolder().Path(),
                              IO::StorageFolders::RuntimeFolder().Path()};
    EXPECT_EQ(OpenToOthers(folders).join(u'\n').toStdString(), "");
    Terminate(*copy);
    ASSERT_TRUE(QFile::exists(SuspensionManager::SessionStateFilePath()));
    EXPECT_EQ(OpenToOthers(folders).join(u'\n').toStdString(), "");
}

// A runtime folder that another user made first (to listen in it, or to
// hold a lock that keeps this user's copies from starting) is not used.
TEST(SecondProcessTest, ARuntimeFolderOfAnotherUserIsNeitherListenedInNorReached)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a folder of a second user id needs the superuser";
    const QString runtime = IO::StorageFolders::RuntimeFolder().Path();
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0777), 0);
    {
        // Its lock, as a live copy would hold it.
        QLockFile held(SingleInstance::LockFilePath());
        ASSERT_TRUE(held.tryLock(0));
        QLocalServer listener;
        ASSERT_TRUE(listener.listen(SingleInstance::ServerName()));
        EXPECT_FALSE(SingleInstance::PrimaryRunning());
        EXPECT_FALSE(SingleInstance::SendToPrimary({ActivationKind::File, "/pictures/private.png"}, 300, 300));
        EXPECT_FALSE(listener.hasPendingConnections());
        SingleInstance instance;
        EXPECT_EQ(instance.TryBecomePrimary(), SingleInstance::Claim::NoLock);
        EXPECT_FALSE(instance.Problem().isEmpty());
        EXPECT_FALSE(listener.waitForNewConnection(0));
    }
    // Started, the program runs alone and says why.
    const auto copy = StartCopy({});
    QByteArray said;
    ASSERT_TRUE(PumpShellUntil(
        [&] {
            said += copy->readAllStandardError();
            return copy->state() == QProcess::NotRunning || said.contains("starts without");
        },
        20000));
    EXPECT_EQ(copy->state(), QProcess::Running) << said.toStdString();
    EXPECT_TRUE(said.contains("is not a folder of this user's own")) << said.toStdString();
    Terminate(*copy);
}

TEST(SecondProcessTest, TheRestoredEditorKeepsItsTemporaryPictureAndTheRestIsSwept)
{
    const QString kept = WritePicture(TemporaryPath("Temp/tmpkept.png"));
    const QString stale = WritePicture(TemporaryPath("Temp/tmpstale.png"));
    const QString cache = WritePicture(TemporaryPath("Cache/ImageQB/entry.png"));
    WriteEditorSession(QStringLiteral("Temp\\tmpkept.png"));

    const auto copy = StartCopy({});
    ASSERT_TRUE(PumpShellUntil([&] { return Listening() && !QFile::exists(stale); }, 20000));
    PumpShellUntil([] { return false; }, EditorSettleMs);
    Terminate(*copy);

    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(QFile::exists(cache));
    const std::vector<SavedPage> pages = SavedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages.back().Type, "Editor");
    EXPECT_EQ(pages.back().Picture, "Temp\\tmpkept.png");
}

TEST(SecondProcessTest, APictureOnTheCommandLineOpensOverTheRestoredPage)
{
    WritePicture(TemporaryPath("Temp/tmpkept.png"));
    WriteEditorSession(QStringLiteral("Temp\\tmpkept.png"));
    const QString given = WritePicture(Testing::CurrentQuorbelHome() + QStringLiteral("/given/other.png"));

    const auto copy = StartCopy({given});
    ASSERT_TRUE(PumpShellUntil(Listening, 20000));
    PumpShellUntil([] { return false; }, EditorSettleMs);
    Terminate(*copy);

    // The picture won; the restored editor waits one page back.
    const std::vector<SavedPage> pages = SavedPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].Type, "HomePage");
    EXPECT_EQ(pages[1].Type, "Editor");
    EXPECT_EQ(pages[1].Picture, "Temp\\tmpkept.png");
    EXPECT_EQ(pages[2].Type, "Editor");
    EXPECT_EQ(pages[2].Picture, given);
}

} // namespace
} // namespace Quorbel
