#include "shell/tests/window/ShellTestApp.h"

#include "api/requests/RequestSettings.h"
#include "platform/ui/SystemNavigationManager.h"
#include "texts/AppResources.h"
#include "shell/popups/ExitAppPopup.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// A run against a service on this machine over plain http is a stand-in's
// (./run.sh starts one when no service is named), and the title says so.
TEST(MainWindowTitleTest, ARunAgainstAStandInOnThisMachineSaysSoInTheTitle)
{
    const RequestSettings before = RequestSettings::Current();
    const QString standIn = AppResources::stand_in_service_title();
    const struct {
        const char* base;
        QString title;
    } cases[] = {
        {"http://127.0.0.1:4567/", QString(standIn).replace(QStringLiteral("%s"), QStringLiteral("127.0.0.1:4567"))},
        {"http://[::1]:8080/", QString(standIn).replace(QStringLiteral("%s"), QStringLiteral("[::1]:8080"))},
        {"https://127.0.0.1:4567/", QStringLiteral("Quorbel")},
        {"https://api.example.org/", QStringLiteral("Quorbel")},
    };
    for (const auto& c : cases) {
        RequestSettings settings = before;
        settings.DefaultBaseAddress = QUrl(QString::fromLatin1(c.base));
        RequestSettings::SetCurrent(settings);
        const LaunchedApp launched;
        EXPECT_EQ(launched.app->Window()->windowTitle(), c.title) << c.base;
    }
    RequestSettings::SetCurrent(before);
}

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

// The back keys pressed where the focus is, in whichever of the program's
// windows: the main window's and a window of its own that holds the focus
// are back requests to the main window's pages; a dialog and a popup list
// keep Escape to close themselves, and so does a window that keeps its back
// keys (the share window's page answers none).
TEST(MainWindowKeysTest, BackKeysAreBackRequestsInEveryWindowButDialogsPopupsAndOnesThatKeepThem)
{
    const LaunchedApp launched;
    int requests = 0;
    const QMetaObject::Connection counting = QObject::connect(
        &AppModel::CurrentModel(), &AppModel::BackKeyPressd, [&requests](QObject*, BackKeyPressedEventArgs& e) {
            ++requests;
            e.Handled = true;
        });
    enum class Kind { Main, Plain, Keeping, Dialog, Popup };
    struct Case {
        const char* name;
        Kind kind;
        int requests;
    } const cases[] = {
        {"the main window", Kind::Main, 1},  {"a window of its own", Kind::Plain, 1},
        {"a window that keeps them", Kind::Keeping, 0}, {"a dialog", Kind::Dialog, 0},
        {"a popup list", Kind::Popup, 0},
    };
    const struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } presses[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Left, Qt::AltModifier}, {Qt::Key_Back, Qt::NoModifier}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> window;
        if (c.kind == Kind::Dialog)
            window = std::make_unique<QDialog>();
        else if (c.kind == Kind::Popup)
            window = std::make_unique<QWidget>(nullptr, Qt::Popup);
        else if (c.kind != Kind::Main)
            window = std::make_unique<QWidget>();
        if (c.kind == Kind::Keeping)
            Platform::SystemNavigationManager::KeepBackKeysIn(*window);
        QWidget* const host = window ? window.get() : launched.app->Window();
        auto* const button = new QPushButton(QStringLiteral("focus"), host);
        for (const Press& press : presses) {
            requests = 0;
            host->show();
            QTest::keyClick(button, press.key, press.modifiers);
            Testing::PumpShell();
            EXPECT_EQ(requests, c.requests) << press.key;
        }
        if (!window)
            delete button;
    }
    QObject::disconnect(counting);
}

} // namespace
} // namespace Quorbel
