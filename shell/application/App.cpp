#include "shell/application/App.h"
#include "shell/window/SuspensionManagerException.h"

#include "shell/window/AppModel.h"
#include "shell/window/IShellReporting.h"
#include "shell/window/LanguageLook.h"
#include "shell/window/QtOwnTexts.h"
#include "shell/window/SuspensionManager.h"
#include "shell/window/WindowPlacement.h"
#include "foundation/info/AppInfo.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/pages/MainPage1.h"
#include "shell/pages/PlaceholderHomePage.h"
#include "shell/pages/XamlRegisterPage.h"
#include "shell/popups/ExitAppPopup.h"
#include "shell/popups/ShowMessage.h"

#include "core/async/FireAndForget.h"
#include "core/files/StorageFolders.h"
#include "core/files/WholeFile.h"
#include "core/files/WriteFailures.h"
#include "platform/ui/CoveredAccessibility.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/SystemNavigationManager.h"
#include "platform/ui/WindowBackBar.h"
#include "api/requests/RequestSettings.h"
#include "texts/AppResources.h"
#include "texts/TextPlaceholders.h"
#include "texts/CulturePicker.h"
#include "texts/ICultureSetting.h"

#include <QCloseEvent>
#include <QLoggingCategory>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace Quorbel {

Q_LOGGING_CATEGORY(QuorbelStart, "quorbel.start", QtWarningMsg)

namespace {

// A run against a stand-in of the service on this machine (./run.sh starts
// the bundled one when no service is named) says so where it always shows,
// so nobody takes its people and photos for the community's.
QString WindowTitle()
{
    const QUrl base = RequestSettings::Current().DefaultBaseAddress;
    if (base.scheme() != QLatin1String("http") || !QHostAddress(base.host()).isLoopback())
        return QStringLiteral("Quorbel");
    return TextPlaceholders::Fill(AppResources::stand_in_service_title(), {{u"%s", base.authority()}});
}

QString RunEndPath()
{
    return QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QString::fromLatin1(App::RunEndFileName));
}

} // namespace

MainWindow::MainWindow()
{
    setWindowTitle(WindowTitle());
    setMinimumSize(WindowPlacement::MinimumSize);
    WindowPlacement::Restore(*this);
    // The window's content fills it; the back button's strip lies over its
    // top, and the root grid keeps the room below the strip free for what
    // the strip goes back from.
    auto* const rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    BackBar = new Platform::WindowBackBar(
        QDir(IO::StorageFolders::PackageFolder().Path()).filePath(QStringLiteral("vectors/PWindowBack.svg")),
        AppResources::GetString(QStringLiteral("gen_go_back")).value_or(QStringLiteral("Go Back")), this);
    PlaceBackBar();
    for (const QKeySequence& key : FullScreenKeys()) {
        auto* const fullScreen = new QShortcut(key, this);
        connect(fullScreen, &QShortcut::activated, this, &MainWindow::ToggleFullScreen);
    }
    for (const QKeySequence& key : QuitKeys()) {
        auto* const quit = new QShortcut(key, this);
        connect(quit, &QShortcut::activated, this, &MainWindow::QuitRequested);
    }
}

QList<QKeySequence> MainWindow::FullScreenKeys()
{
    // Qt's standard key is Ctrl+F11 on some desktops, F11 on others and
    // nothing on plain X11; F11 is what users of every desktop press. A key
    // bound twice would match twice, and Qt would run neither.
    return Bindings(QKeySequence::FullScreen, QKeySequence(Qt::Key_F11));
}

QList<QKeySequence> MainWindow::QuitKeys()
{
    return Bindings(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QList<QKeySequence> MainWindow::Bindings(QKeySequence::StandardKey standard, const QKeySequence& own)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    if (!keys.contains(own))
        keys.append(own);
    return keys;
}

void MainWindow::ToggleFullScreen()
{
    // Leaving full screen returns to the window's state of before, maximized or not.
    if (isFullScreen()) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        return;
    }
    WindowPlacement::Save(*this);
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void MainWindow::PlaceBackBar()
{
    BackBar->setGeometry(0, 0, width(), BackBar->sizeHint().height());
    BackBar->raise();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceBackBar();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Above the window's content, made after the strip.
    PlaceBackBar();
}

bool MainWindow::focusNextPrevChild(bool next)
{
    // A covered widget is out of sight (CoveredAccessibility): a key typed
    // there would land in a field the user cannot see. Once round the chain
    // without an uncovered widget, the focus leaves the covered ones.
    QWidget* first = nullptr;
    while (QWidget::focusNextPrevChild(next)) {
        QWidget* const focus = focusWidget();
        if (!focus || !Platform::CoveredAccessibility::IsWithinCovered(*focus))
            return true;
        if (focus == first) {
            focus->clearFocus();
            return true;
        }
        if (!first)
            first = focus;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        emit ClosedByUser();
    QWidget::closeEvent(event);
}

App::App(const ICultureSetting* cultureSetting, QObject* parent) : QObject(parent)
{
    AppModel::Init(this, false);
    // The program's identity (version, instance id) for requests, reports and
    // analytics; the instance id is read or made in the background.
    if (!AppInfo::IsInitialized()) {
        AppInfo::Init(AppInfo::DesktopPlatform);
        m_ownsAppInfo = true;
    }
    // The start-up banner, which also records the memory and disk figures
    // crash reports carry.
    auto banner = [](QString message) -> QCoro::Task<void> {
        auto logging = QuorbelConst::LogSystemInfo(std::move(message));
        qCInfo(QuorbelStart).noquote() << co_await logging;
    };
    FireAndForget(banner(QStringLiteral("Starting App")));
    // The culture is fixed before the first page reads a text.
    if (cultureSetting)
        CulturePicker::ApplyCulture(*cultureSetting);
    else
        AppResources::SetCulture(CulturePicker::PickCulture(std::nullopt, QLocale::system().uiLanguages()));
    // The language also sets the direction of the layouts and the fonts of
    // its script, before the first widget exists.
    LanguageLook::Apply(AppResources::ActiveCultureCode());
    QtOwnTexts::Install(AppResources::ActiveCultureCode());

    if (!Platform::PageRegistry::IsRegistered(QString::fromLatin1(HomePageType)))
        PlaceholderHomePage::RegisterPageType();
    MainPage1::RegisterPageType();
    XamlRegisterPage::RegisterPageType();

    // A new window shows no back button until a page asks for it.
    Platform::SystemNavigationManager::GetForCurrentView().SetAppViewBackButtonVisibility(
        Platform::Visibility::Collapsed);
    m_window = new MainWindow;
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->installEventFilter(this);
    qApp->installEventFilter(this);
    connect(m_window, &MainWindow::ClosedByUser, this, [this] { SaveSession(true); });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { SaveSession(false); });
    connect(&AppModel::CurrentModel(), &AppModel::ExitRequested, this, [this] {
        SaveSession(true);
        qApp->quit();
    });
    connect(m_window, &MainWindow::QuitRequested, this, &App::AskToQuit);
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { SaveSession(false); });
    connect(&Platform::SystemNavigationManager::GetForCurrentView(), &Platform::SystemNavigationManager::BackRequested,
            this, &App::ViewModelLocator_BackRequested);
    // The program's own files (settings, the session, stored lists) have no
    // page to say that they could not be written; the window says it.
    connect(
        &IO::WriteFailures::Instance(), &IO::WriteFailures::Failed, this,
        [](IO::WriteFailure failure, const QString& reason) {
            qWarning("quorbel: a file of the program could not be written: %s", qPrintable(reason));
            ShowMessage::ShowErrorMessage(failure == IO::WriteFailure::DiskFull   ? AppResources::msg_data_disk_full()
                                          : failure == IO::WriteFailure::ReadOnly ? AppResources::msg_data_read_only()
                                                                                  : AppResources::msg_data_not_saved());
        },
        Qt::QueuedConnection);
}

App::~App()
{
    qApp->removeEventFilter(this);
    AppModel::Shutdown();
    if (m_ownsAppInfo) {
        AppInfo::Current().WaitForIdentity();
        AppInfo::Shutdown();
    }
    // The window's own destructor closes its native window, whose events
    // would reach this filter while the window is a QWidget no longer a
    // MainWindow: the filter would read it through m_window's type.
    if (m_window)
        m_window->removeEventFilter(this);
    delete m_window;
}

bool App::LastRunWasTerminated()
{
    QFile file(RunEndPath());
    if (!file.open(QIODevice::ReadOnly))
        return QFile::exists(SuspensionManager::SessionStateFilePath());
    return file.readAll().trimmed() != "closed";
}

QSet<QString> App::TempFilesToKeep()
{
    if (!LastRunWasTerminated())
        return {};
    const QDir temporary(IO::StorageFolders::TemporaryFolder().Path());
    QSet<QString> keep;
    for (const QString& text : SuspensionManager::SavedTexts())
        keep.insert(QDir::isAbsolutePath(text) ? temporary.relativeFilePath(text) : text);
    return keep;
}

void App::WriteRunEnd(const QByteArray& text)
{
    QDir().mkpath(IO::StorageFolders::LocalFolder().Path());
    IO::WholeFile::Write(RunEndPath(), text);
}

bool App::OnLaunched(const ActivationRequest& request)
{
    const bool restore = LastRunWasTerminated();
    WriteRunEnd("running");
    if (request.Kind == ActivationKind::File)
        AppModel::CurrentModel().Reporting()->AppOpenWith();
    const bool shownHome = AppModel::CurrentModel().Launche(m_window, QString::fromLatin1(HomePageType), request, restore);
    if (const QString aside = AppModel::CurrentModel().TakeSessionKeptAside(); !aside.isEmpty()) {
        QTimer::singleShot(0, m_window, [aside] {
            ShowMessage::ShowErrorMessage(AppResources::msg_session_not_restored().replace(QLatin1String("%s"), aside));
        });
    }
    // The home page shows the back button as it is left; a restored page
    // above it was reached without that.
    if (CoreFrame* frame = AppModel::CurrentModel().RootFrame(); !shownHome && frame && frame->CanGoBack())
        Platform::SystemNavigationManager::GetForCurrentView().SetAppViewBackButtonVisibility(
            Platform::Visibility::Visible);
    m_sessionSaved = false;
    m_launched = true;
    return shownHome;
}

void App::OnActivated(const ActivationRequest& request)
{
    if (request.Kind != ActivationKind::Share && m_launched) {
        // The user closed the window while a share window stayed open: the
        // run goes on with the window shown again, and ends as any other.
        if (m_window && !m_window->isVisible() && m_sessionSaved) {
            m_sessionSaved = false;
            WriteRunEnd("running");
        }
        if (request.Kind == ActivationKind::File)
            AppModel::CurrentModel().Reporting()->AppOpenWith();
        AppModel::CurrentModel().Launche(m_window, QString::fromLatin1(HomePageType), request, false);
        if (auto* home = qobject_cast<PlaceholderHomePage*>(AppModel::CurrentModel().RootFrame()->Content());
            home && request.Kind != ActivationKind::Launch)
            home->ShowActivation(request.Argument);
    }
    emit Activated(request);
}

void App::SaveSession(bool closedByUser)
{
    // A run of a share alone showed nothing of the session: the last run's
    // state and its end stay as they were, for the next start to restore.
    if (m_sessionSaved || !m_launched)
        return;
    m_sessionSaved = true;
    if (m_window)
        WindowPlacement::Save(*m_window);
    try {
        if (auto* frame = AppModel::CurrentModel().RootFrame()) {
            if (auto* page = qobject_cast<CorePage*>(frame->Content()))
                page->GetNavigationHelper()->SaveCurrentState();
        }
        SuspensionManager::Save();
    } catch (const SuspensionManagerException& e) {
        qWarning("quorbel: the session state was not saved: %s", e.InnerMessage().c_str());
    } catch (const std::exception& e) {
        qWarning("quorbel: the session state was not saved: %s", e.what());
    }
    WriteRunEnd(closedByUser ? "closed" : "terminated");
}

void App::ViewModelLocator_BackRequested(QObject* sender, Platform::BackRequestedEventArgs& args)
{
    BackKeyPressedEventArgs e;
    e.Handled = args.Handled;
    AppModel::CurrentModel().SendGoBackKey(sender, e);
    args.Handled = e.Handled;
}

void App::AskToQuit()
{
    // Quitting from the keyboard asks as leaving by back from the home page
    // does, on every page: the answer ends the run as that one does, and a
    // quit unasked would drop the work of the page without a word. Asked
    // again while the question shows, the question stays.
    if (ExitAppPopup::IsExitAppPopupOpened)
        return;
    BackKeyPressedEventArgs e;
    ExitAppPopup::Show(e, [](bool leave) {
        if (leave && AppModel::IsInitialized())
            emit AppModel::CurrentModel().ExitRequested();
    });
}

void App::SendBack()
{
    BackKeyPressedEventArgs e;
    AppModel::CurrentModel().SendGoBackKey(m_window, e);
}

void App::GoForward()
{
    CoreFrame* frame = AppModel::CurrentModel().RootFrame();
    auto* presenter = AppModel::CurrentModel().RootGridPresenter();
    // Forward only moves the page frame while nothing lies above it.
    if (frame && frame->CanGoForward() && presenter && presenter->IsTopRootElement(frame))
        frame->GoForward();
}

void App::KeepKeyboardOnNewWindow()
{
    // The window system's window under the main window is made anew when
    // the run's first web page (an outside service's sign-in, opened by the
    // user's press) needs it drawn through OpenGL. The old one took the
    // keyboard with it and the new one does not inherit it, so Escape and
    // every other key went nowhere until the user clicked into the window
    // (on a desktop without a window manager, not even then). While no other
    // window of the program has the keyboard, the main window takes it back.
    if (QGuiApplication::focusWindow())
        return;
    QTimer::singleShot(0, m_window, [window = m_window] {
        if (window && window->isVisible() && !QGuiApplication::focusWindow())
            window->activateWindow();
    });
}

bool App::TakesBackKeys(const QWidget& window) const
{
    if (&window == m_window)
        return true;
    // A press that reaches a widget of another window of the program (one
    // that holds the focus while the main window's page shows) is a back
    // request all the same; dialogs and popup lists close on Escape
    // themselves, and the share window's page takes no back request.
    return !qobject_cast<const QDialog*>(&window) && window.windowType() != Qt::Popup
           && !Platform::SystemNavigationManager::KeepsBackKeys(window);
}

bool App::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees every event of every object, Qt WebEngine's among them,
    // which are built without RTTI: look at an object only for the presses
    // this filter handles, which go to widgets.
    const QEvent::Type type = event->type();
    if (type == QEvent::WinIdChange && watched == m_window) {
        KeepKeyboardOnNewWindow();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return false;
    if (!m_window || !watched->isWidgetType() || !TakesBackKeys(*static_cast<QWidget*>(watched)->window()))
        return false;
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back
            || (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier)) {
            SendBack();
            return true;
        }
        if (key->key() == Qt::Key_Forward || (key->key() == Qt::Key_Right && key->modifiers() == Qt::AltModifier)) {
            GoForward();
            return true;
        }
    } else {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::BackButton) {
            SendBack();
            return true;
        }
        if (mouse->button() == Qt::ForwardButton) {
            GoForward();
            return true;
        }
    }
    return false;
}

} // namespace Quorbel
