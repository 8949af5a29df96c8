#pragma once

#include "shell/app/ActivationRequest.h"
#include "shell/app/App.h"
#include "shell/app/AppModel.h"
#include "shell/app/RootGridPresenter.h"
#include "shell/pages/PlaceholderHomePage.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>

namespace Quorbel::Testing {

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
    LaunchedApp() : app(std::make_unique<App>())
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
