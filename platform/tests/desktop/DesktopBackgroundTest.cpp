/*
 * Checks which command-line tools are run to set a desktop's picture, and how their results are
 * reported, without touching the real desktop. RecordingRunner takes the place of the process
 * runner: a test fills Installed and Answer, hands the runner to a DesktopBackground and
 * afterwards reads Calls. TrySetAsync returns a coroutine task, so Settle runs it to its end
 * through Into and gives back an Outcome, which keeps acceptance, refusal and failure apart.
 */
#include "platform/desktop/DesktopBackground.h"

#include <QCoreApplication>
#include <QSet>

#include <optional>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

// Records every run and answers from a script; nothing is started.
class RecordingRunner final : public IProcessRunner {
public:
    struct Call {
        QString Program;
        QStringList Arguments;
    };

    QSet<QString> Installed;
    // By default each tool starts and exits with code 0; tests replace this to play a refusal or a
    // tool that does not start.
    std::function<ProcessResult(const Call&)> Answer = [](const Call&) { return ProcessResult{true, 0, {}}; };
    std::vector<Call> Calls;

    QString FindProgram(const QString& name) const override
    {
        // An empty path means the tool is not installed. The /usr/bin/ prefix is why the expected
        // calls below name full paths.
        return Installed.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    }
    QCoro::Task<ProcessResult> Run(QString program, QStringList arguments) override
    {
        // Stored before the answer is made, so a run that is answered with a failure is counted
        // too.
        Calls.push_back({program, arguments});
        co_return Answer(Calls.back());
    }
};

// How a task ended: its value, or none when it failed.
struct Outcome {
    bool Ended = false;
    std::optional<bool> Value;
    // A task that has not ended is not faulted; Settle reports that case by itself.
    bool IsFaulted() const { return Ended && !Value; }
};

// Writes through a reference, so the outcome has to outlive this coroutine; Settle keeps both in
// the same scope.
QCoro::Task<void> Into(QCoro::Task<bool> task, Outcome& outcome)
{
    try {
        // Awaiting rethrows what the task threw, which the handler below turns into an outcome
        // without a value.
        outcome.Value = co_await task;
    } catch (const std::exception&) {
        outcome.Value.reset();
    }
    // Set last and on both paths, since the loop in Settle stops as soon as it sees this flag.
    outcome.Ended = true;
}

Outcome Settle(QCoro::Task<bool> task)
{
    Outcome outcome;
    auto settling = Into(std::move(task), outcome);
    // The limit of 100 rounds makes a task that never ends fail the expectation below instead of
    // hanging the test run.
    for (int i = 0; i < 100 && !outcome.Ended; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(outcome.Ended);
    return outcome;
}

// The name holds a space, a semicolon, a command substitution and a quote. It must arrive as one
// unchanged argument, which would break if the command passed through a shell or were split at
// spaces.
const QString Picture = QStringLiteral("/home/u/.local/share/Quorbel/a b;$(rm -rf x)'.jpg");
// Only the spaces are percent-encoded; the other special characters may stand in a URI path as
// they are.
const QString PictureUri = QStringLiteral("file:///home/u/.local/share/Quorbel/a%20b;$(rm%20-rf%20x)'.jpg");

TEST(DesktopBackgroundTest, TheDesktopIsReadFromItsListOfNames)
{
    using Desktop = DesktopBackground::Desktop;
    // Names count as a whole and regardless of case: "GNOME" is found within "ubuntu:GNOME", but
    // "GNOME-Flashback" is a different name and gives Other.
    const std::pair<const char*, Desktop> cases[] = {
        {"GNOME", Desktop::Gnome},       {"ubuntu:GNOME", Desktop::Gnome}, {"Unity", Desktop::Gnome},
        {"KDE", Desktop::Kde},           {"kde", Desktop::Kde},            {"XFCE", Desktop::Other},
        {"GNOME-Flashback", Desktop::Other}, {"", Desktop::Other},         {"X-Cinnamon", Desktop::Other},
    };
    for (const auto& [name, desktop] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DesktopBackground::Detect(QString::fromLatin1(name)), desktop);
    }
}

TEST(DesktopBackgroundTest, EachDesktopGetsItsOwnToolWithThePathAsOneArgument)
{
    struct Case {
        const char* desktop;
        QSet<QString> installed;
        DesktopPicture picture;
        std::vector<std::pair<QString, QStringList>> calls;
    };
    const QString gsettings = QStringLiteral("/usr/bin/gsettings");
    // The KDE wallpaper tool is given the plain path, the other tools a file URI. The GNOME
    // wallpaper takes two runs, one for each key, and their order is checked as well.
    const Case cases[] = {
        {"ubuntu:GNOME",
         {"gsettings"},
         DesktopPicture::Wallpaper,
         {{gsettings, {"set", "org.gnome.desktop.background", "picture-uri", PictureUri}},
          {gsettings, {"set", "org.gnome.desktop.background", "picture-uri-dark", PictureUri}}}},
        {"GNOME",
         {"gsettings"},
         DesktopPicture::LockScreen,
         {{gsettings, {"set", "org.gnome.desktop.screensaver", "picture-uri", PictureUri}}}},
        {"KDE",
         {"plasma-apply-wallpaperimage", "kwriteconfig5"},
         DesktopPicture::Wallpaper,
         {{"/usr/bin/plasma-apply-wallpaperimage", {Picture}}}},
        {"KDE",
         {"kwriteconfig5"},
         DesktopPicture::LockScreen,
         {{"/usr/bin/kwriteconfig5",
           {"--file", "kscreenlockerrc", "--group", "Greeter", "--group", "Wallpaper", "--group", "org.kde.image",
            "--group", "General", "--key", "Image", PictureUri}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        auto runner = std::make_shared<RecordingRunner>();
        runner->Installed = c.installed;
        DesktopBackground background(runner, QString::fromLatin1(c.desktop));
        ASSERT_TRUE(background.IsSupported(c.picture));
        const auto outcome = Settle(background.TrySetAsync(c.picture, Picture));
        EXPECT_EQ(outcome.Value, std::optional<bool>(true));
        // Stops the test when the counts differ, as the loop below would otherwise index past the
        // shorter list.
        ASSERT_EQ(runner->Calls.size(), c.calls.size());
        for (size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(runner->Calls[i].Program, c.calls[i].first);
            EXPECT_EQ(runner->Calls[i].Arguments, c.calls[i].second);
        }
    }
}

TEST(DesktopBackgroundTest, RefusalsFailuresAndMissingSupportAreTold)
{
    auto runner = std::make_shared<RecordingRunner>();
    runner->Installed = {QStringLiteral("gsettings")};
    DesktopBackground gnome(runner, QStringLiteral("GNOME"));

    // An older GNOME without the dark key still took the picture.
    runner->Answer = [](const RecordingRunner::Call& call) {
        // Only the run that names the dark key exits with 1; the first key is accepted, and that
        // settles the result.
        return ProcessResult{true, call.Arguments.contains(QStringLiteral("picture-uri-dark")) ? 1 : 0, {}};
    };
    EXPECT_EQ(Settle(gnome.TrySetAsync(DesktopPicture::Wallpaper, Picture)).Value, std::optional<bool>(true));

    // A refused key is a refusal, not a failure; nothing more is tried.
    runner->Calls.clear();
    // The tool starts but exits with 1, which gives the value false. The single call counted below
    // shows that the dark key is not tried after the first one was refused.
    runner->Answer = [](const RecordingRunner::Call&) { return ProcessResult{true, 1, "No such schema"}; };
    EXPECT_EQ(Settle(gnome.TrySetAsync(DesktopPicture::Wallpaper, Picture)).Value, std::optional<bool>(false));
    EXPECT_EQ(runner->Calls.size(), 1u);

    // A tool that does not start is a failure.
    runner->Answer = [](const RecordingRunner::Call&) { return ProcessResult{false, -1, {}}; };
    // Here the tool never ran, so the task ends with an exception and not with false.
    EXPECT_TRUE(Settle(gnome.TrySetAsync(DesktopPicture::LockScreen, Picture)).IsFaulted());

    // KDE without its tools, and a desktop the layer does not know.
    auto bare = std::make_shared<RecordingRunner>();
    // Nothing is installed in `bare`, so KDE, a known desktop, is as unsupported as XFCE.
    for (const char* desktop : {"KDE", "XFCE"}) {
        SCOPED_TRACE(desktop);
        DesktopBackground background(bare, QString::fromLatin1(desktop));
        for (DesktopPicture picture : {DesktopPicture::Wallpaper, DesktopPicture::LockScreen}) {
            EXPECT_FALSE(background.IsSupported(picture));
            // Trying anyway fails the task instead of returning false, and the empty call list
            // checked after the loops shows that no tool was run.
            EXPECT_TRUE(Settle(background.TrySetAsync(picture, Picture)).IsFaulted());
        }
    }
    EXPECT_TRUE(bare->Calls.empty());
    EXPECT_TRUE(DesktopBackground::UnsupportedMessage(DesktopPicture::Wallpaper).contains(QStringLiteral("wallpaper")));
    EXPECT_TRUE(
        DesktopBackground::UnsupportedMessage(DesktopPicture::LockScreen).contains(QStringLiteral("lock screen")));
}

} // namespace
} // namespace Quorbel::Platform
