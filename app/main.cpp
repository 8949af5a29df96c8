// The program entry: one running copy per user and local folder, the stale
// temporary files cleared (those the session about to be restored names
// stay), then the application object and its first activation.
#include "api/client/Merovant.h"
#include "controls/network/PageNetworkErrorBar.h"
#include "controls/popups/FolderProblemNotice.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorComponent.h"
#include "editor/core/HandedOverPicture.h"
#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/window/SingleInstance.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "home/page/HomeSetup.h"
#include "home/share/ShareTargetActivationPage.h"
#include "home/share/ShareWindow.h"
#include "settingsarea/DebugSettingsPage.h"
#include "settingsarea/SettingsPage.h"
#include "social/notifications/NotificationsController.h"
#include "social/notifications/PushNotificationListener.h"
#include "social/share/PostsLeftUnderWay.h"
#include "foundation/info/QuorbelConst.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/reports/ShellReporting.h"
#include "foundation/settings/LocalCultureSetting.h"

#include "platform/ui/ApplicationLook.h"
#include "platform/ui/ApplicationAccessibility.h"
#include "platform/ui/ButtonAccessibility.h"
#include "platform/ui/CoveredAccessibility.h"
#include "platform/ui/ScrollAreaAccessibility.h"
#include "platform/ui/TextFieldAccessibility.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/UnhandledFailure.h"

#include "CommandLineHelp.h"
#include "QuorbelApplication.h"
#include "ProgramPages.h"
#include "SubsystemInstalls.h"

#include "core/async/FireAndForget.h"
#include "platform/desktop/FileModes.h"
#include "core/files/PrivateFolder.h"
#include "core/files/StorageFolders.h"
#include "core/files/TempStream.h"
#include "core/imaging/ImageDecoder.h"
#include "core/imaging/PictureReadAhead.h"

#include <QApplication>
#include <QLineEdit>
#include <QDir>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// Qt aborts with a long message when it cannot reach a display; say it in one
// line and exit instead.
bool DisplayAvailable()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return true;
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

int terminationPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(terminationPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so the session state is saved as
// for any other end of the run.
void QuitOnTermination(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, terminationPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(terminationPipe[0], &byte, 1);
        app.quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// For the start-up benchmark: says once when the window has painted its
// first frame.
class FirstFrameReporter final : public QObject {
public:
    explicit FirstFrameReporter(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window repaints its whole tree and flushes it while it handles
        // an update request.
        if (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued, so it comes once the paint has been handed on.
            QTimer::singleShot(0, this, [this] {
                std::fputs("quorbel: first frame\n", stdout);
                std::fflush(stdout);
                deleteLater();
            });
        }
        return false;
    }
};

// For the opening benchmark: says once when the editor's picture has been
// painted, the moment a photo opened from the command line, the chooser or a
// hand-over is on screen.
class PictureDrawnReporter final : public QObject {
public:
    explicit PictureDrawnReporter(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || reported)
            return false;
        const auto* view = qobject_cast<const Quorbel::Platform::ImageView*>(watched);
        if (!view || view->Source().isNull())
            return false;
        for (const QObject* above = view->parent(); above; above = above->parent()) {
            if (qobject_cast<const Quorbel::Editor::Editor*>(above)) {
                reported = true;
                QTimer::singleShot(0, this, [this] {
                    std::fputs("quorbel: picture drawn\n", stdout);
                    std::fflush(stdout);
                    deleteLater();
                });
                break;
            }
        }
        return false;
    }

private:
    bool reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    // Before anything is written or a thread runs.
    Quorbel::Platform::FileModes::MakeCreationsPrivate();
    if (const std::optional<int> answered = Quorbel::CommandLineHelp::Answer(argc, argv))
        return *answered;
    if (!DisplayAvailable()) {
        std::fputs("quorbel: no display found (set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen)\n",
                   stderr);
        return EXIT_FAILURE;
    }
    // A second start hands its request to the running copy before the
    // window system and the look are set up.
    QCoreApplication::setApplicationName("Quorbel");
    QCoreApplication::setOrganizationName("Quorbel");
    if (Quorbel::SingleInstance::PrimaryRunning()) {
        const QCoreApplication handing(argc, argv);
        const auto handed =
            Quorbel::ActivationRequest::FromArguments(QCoreApplication::arguments().mid(1), QDir::currentPath());
        if (Quorbel::SingleInstance::SendToPrimary(handed))
            return EXIT_SUCCESS;
        std::fputs("quorbel: another copy is running but could not be reached; nothing was handed to it\n", stderr);
        return EXIT_FAILURE;
    }
    // The web pages' engine is loaded with the first of them, and sets up
    // the shared drawing context only then (WebPageEngineModule); its
    // sandbox cannot start for the root user.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    Quorbel::QuorbelApplication app(argc, argv);
    QApplication::setApplicationName("Quorbel");
    QApplication::setOrganizationName("Quorbel");
    // The dark look and the window icon, before the first widget exists.
    Quorbel::Platform::ApplicationLook::Apply(app, Quorbel::IO::StorageFolders::PackageFolder().Path());
    // Widgets drawn through a graphics scene are offered in their view, not as windows.
    Quorbel::Platform::ApplicationAccessibility::Install();
    // Buttons that show only an icon or a sign are named by their tool tip.
    Quorbel::Platform::ButtonAccessibility::Install();
    // Text fields that no label names are named by the hint they show.
    Quorbel::Platform::TextFieldAccessibility::Install();
    Quorbel::Platform::ScrollAreaAccessibility::Install();
    // What an opaque overlay lies over is not offered to a screen reader.
    Quorbel::Platform::CoveredAccessibility::Install();
    // The developers' check that every showing button is dressed (off by default).
    Quorbel::ButtonDressCheck::Install();

    // Before the socket listens: a signal that comes once another start can
    // see this copy still ends the run through the event loop.
    QuitOnTermination(app);
    const auto request = Quorbel::ActivationRequest::FromArguments(app.arguments().mid(1), QDir::currentPath());
    Quorbel::SingleInstance instance;
    switch (instance.TryBecomePrimary()) {
    case Quorbel::SingleInstance::Claim::Primary:
        break;
    case Quorbel::SingleInstance::Claim::HeldElsewhere:
        if (Quorbel::SingleInstance::SendToPrimary(request))
            return EXIT_SUCCESS;
        std::fputs("quorbel: another copy is running but could not be reached; nothing was handed to it\n", stderr);
        return EXIT_FAILURE;
    case Quorbel::SingleInstance::Claim::NotListening:
    case Quorbel::SingleInstance::Claim::NoLock:
        // No running copy was found: this one starts, alone, and hands
        // nothing to whoever may listen elsewhere.
        std::fprintf(stderr, "quorbel: %s; this copy starts without taking requests from other starts\n",
                     qPrintable(instance.Problem()));
        break;
    }
    // Folders an earlier run made under a wider umask become private too.
    for (const Quorbel::IO::StorageFolder& own :
         {Quorbel::IO::StorageFolders::LocalFolder(), Quorbel::IO::StorageFolders::TemporaryFolder()})
        Quorbel::IO::PrivateFolder::Ensure(own.Path());
    Quorbel::IO::TempStream::RemoveStaleTempFiles(Quorbel::App::TempFilesToKeep());

    // The stored language is read before the first page exists.
    const Quorbel::LocalCultureSetting culture;
    // The home page takes the home route before the application object
    // registers its own.
    Quorbel::HomeSetup::RegisterPages();
    Quorbel::SettingsPage::RegisterPageType();
    Quorbel::DebugSettingsPage::RegisterPageType();
    // Every page with the standard chrome shows the no-network bar of the
    // controls over its list.
    Quorbel::PageNetworkErrorBar::Install();
    Quorbel::App application(&culture);
    // Pictures may take what the program may use, not Qt's own smaller cap.
    Quorbel::Imaging::ImageDecoder::SetMemoryBudget(static_cast<qint64>(Quorbel::QuorbelConst::MaxMemory()));
    Quorbel::Imaging::ImageDecoder::QuietenCutShortComplaints();
    // A picture to open is decoded on the thread pool while the window and
    // the pages that show it are built; the editor takes the decode of the
    // bytes it reads, or decodes them itself. A tool's result the editor
    // holds decoded already is not decoded again.
    Quorbel::Imaging::PictureReadAhead::SetDecoder(
        &Quorbel::Editor::EditorComponent::DecodeWorkingPicture,
        [](const QString& path) { return !Quorbel::Editor::HandedOverPicture::Holds(path); });
    if (request.Kind == Quorbel::ActivationKind::File)
        Quorbel::Imaging::PictureReadAhead::Start(request.Argument);

    // Failures nobody caught, from an event handler, a started-and-forgotten
    // task or std::terminate, become crash reports.
    Quorbel::ShellReporting reporting(Quorbel::CrashlyticsManager::Instance());
    Quorbel::AppModel::CurrentModel().SetReporting(&reporting);
    Quorbel::ShellReporting::InstallTerminateHandler(Quorbel::CrashlyticsManager::Instance());
    Quorbel::Platform::UnhandledFailure::SetHandler(
        [&reporting](std::exception_ptr failure) { reporting.OnUnhandledFailure(std::move(failure)); });

    Quorbel::InstallClientHooks();
    // Every page and the services they reach, wired to the community client.
    Quorbel::InstallProgramPages(Quorbel::Merovant::Instance().shared_from_this());
    Quorbel::InstallOutsideAccounts();
    Quorbel::NotificationsController::InstallForHome();
    Quorbel::PushNotificationListener::RegisterPushChannel();
    // A picture handed over by another start is decoded while the pages on
    // its way to the editor are shown.
    QObject::connect(&instance, &Quorbel::SingleInstance::ActivationReceived, &application,
                     [](const Quorbel::ActivationRequest& handed) {
                         if (handed.Kind == Quorbel::ActivationKind::File)
                             Quorbel::Imaging::PictureReadAhead::Start(handed.Argument);
                     });
    QObject::connect(&instance, &Quorbel::SingleInstance::ActivationReceived, &application,
                     &Quorbel::App::OnActivated);
    Quorbel::HomeSetup::Connect(application);
    Quorbel::HomeSetup::Launch(application, request);
    // Over the first page: whether a post the last run left on its way
    // arrived; one that did not may be posted again from the share window,
    // its caption filled in.
    Quorbel::Social::PostsLeftUnderWay::Report(
        [&application](const Quorbel::PostsUnderWay::Post& post, const QString& picture) {
            Quorbel::ShareWindow* const window = Quorbel::ShareWindow::Open(picture, application.Window());
            if (Quorbel::ShareTargetActivationPage* const page = window ? window->Page() : nullptr)
                if (page->tbDesc)
                    page->tbDesc->setText(post.Caption);
        });
    // A full or read-only folder keeps nothing the run writes: said at once.
    Quorbel::FireAndForget(Quorbel::FolderProblemNotice::ShowIfUnwritable(Quorbel::IO::StorageFolders::LocalFolder().Path()));
    if (qEnvironmentVariableIsSet("QUORBEL_PRINT_FIRST_FRAME")) {
        new FirstFrameReporter(application.Window());
        new PictureDrawnReporter(application.Window());
    }
    const int exitCode = app.exec();
    // The reporting goes before the application object: nothing may reach it
    // while the rest is torn down.
    Quorbel::Platform::UnhandledFailure::SetHandler({});
    if (Quorbel::AppModel::IsInitialized())
        Quorbel::AppModel::CurrentModel().SetReporting(nullptr);
    return exitCode;
}
