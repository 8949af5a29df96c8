#pragma once

#include "shell/window/ActivationRequest.h"
#include "shell/application/App.h"
#include "shell/window/AppModel.h"
#include "shell/window/RootGridPresenter.h"
#include "shell/pages/PlaceholderHomePage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <memory>

namespace Quorbel::Testing {

// How long a wait for what is sure to come may take on a machine loaded to
// the full (animations and self-closing messages count their frames late
// there): only a bound, as a wait ends once what it waits for has come.
constexpr int BusyMachineMs = 60000;

// Runs the event loop until done() holds or two seconds pass.
inline bool PumpShellUntil(const std::function<bool()>& done, int limitMs = 2000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Outside a running loop, deleteLater waits for this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// A second start of the built program, in the same QUORBEL_HOME as the test;
// the running copy answers from its event loop, so it keeps turning. The exit
// code, or -1 when it did not start, -2 when it did not end, -3 when it crashed.
inline int RunSecondCopy(const QString& executable, const QStringList& arguments, const QString& workingDirectory)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(executable, arguments);
    if (!process.waitForStarted(5000))
        return -1;
    if (!PumpShellUntil([&process] { return process.state() == QProcess::NotRunning; }, 15000)) {
        process.kill();
        process.waitForFinished();
        return -2;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -3;
}

// Long enough for a popup's close animation to run out.
constexpr int PopupCloseMs = 450;

inline void PumpShell(int ms = 30)
{
    PumpShellUntil([] { return false; }, ms);
}

// A back request through the application model, as the window sends it;
// answers whether someone took it.
inline bool SendBack()
{
    BackKeyPressedEventArgs e;
    AppModel::CurrentModel().SendGoBackKey(nullptr, e);
    PumpShell();
    return e.Handled;
}

// The application object launched offscreen, with its window shown and the
// home page in the root frame.
class LaunchedApp {
public:
    // Started in the language the setting holds, or the system's without one.
    explicit LaunchedApp(const ICultureSetting* culture = nullptr) : app(std::make_unique<App>(culture))
    {
        app->OnLaunched({ActivationKind::Launch, {}});
        PumpShellUntil([this] { return Home() && Home()->IsActivated(); });
    }

    RootGridPresenter& Presenter() const { return *AppModel::CurrentModel().RootGridPresenter(); }
    PlaceholderHomePage* Home() const
    {
        return qobject_cast<PlaceholderHomePage*>(AppModel::CurrentModel().RootFrame()->Content());
    }

    std::unique_ptr<App> app;
};

} // namespace Quorbel::Testing
