#include "shell/window/AppModel.h"

#include "shell/window/CoreFrame.h"
#include "shell/window/RootGridPresenter.h"
#include "shell/window/SuspensionManager.h"

#include "foundation/info/SessionInfo.h"

#include <QWidget>

#include <stdexcept>

namespace Quorbel {

namespace {

// The program's own end shuts the model down (the application's destructor)
// while Qt is whole. A model still here when the process's static objects are
// destroyed was left by an exit() from under the running or starting program
// (the display's connection broke, say): Qt's own static objects, which the
// item views fall back on, may be gone by then, and tearing the window tree
// down would touch them. It is let go instead, the process is ending; the
// pointer kept here keeps it from counting as a leak.
AppModel* abandonedAtExit = nullptr;

struct ModelHolder {
    std::unique_ptr<AppModel> model;

    ~ModelHolder()
    {
        if (model)
            abandonedAtExit = model.release();
    }
};

std::unique_ptr<AppModel>& Current()
{
    static ModelHolder holder;
    return holder.model;
}

} // namespace

AppModel::AppModel(QObject* app, bool isPhone) : m_app(app), m_isPhone(isPhone) { SessionInfo::Begin(isPhone); }

AppModel::~AppModel()
{
    SessionInfo::End();
    delete m_rootGridPresenter;
    delete m_rootFrame;
}

AppModel& AppModel::Init(QObject* app, bool isPhone)
{
    if (Current())
        throw std::logic_error("Model already loaded");
    Current().reset(new AppModel(app, isPhone));
    return *Current();
}

AppModel& AppModel::CurrentModel()
{
    if (!Current())
        throw std::invalid_argument("CurrentModel: Model not initialized");
    return *Current();
}

bool AppModel::IsInitialized()
{
    return static_cast<bool>(Current());
}

void AppModel::Shutdown()
{
    Current().reset();
}

bool AppModel::Launche(QWidget* window, const QString& homePageType, const ActivationRequest& request,
                       bool restoreState)
{
    if (!m_rootFrame) {
        m_window = window;
        m_rootFrame = new CoreFrame(QStringLiteral("RootFrame"));
        // The pages opened from the home page lie above it: back finds its
        // sections, their lists and where they were scrolled as they were.
        m_rootFrame->KeepPages(homePageType);
        if (restoreState) {
            try {
                SuspensionManager::Restore();
            } catch (const SuspensionManagerException&) {
                // A missing state starts the program afresh; a file that
                // does not read (cut, damaged, naming a page this program
                // does not have) is kept aside, and the user told.
                m_sessionKeptAside = SuspensionManager::KeepUnreadableFileAside();
                if (!m_sessionKeptAside.isEmpty())
                    qWarning("quorbel: the last session could not be read; its file was kept as %s",
                             qPrintable(m_sessionKeptAside));
            }
        }
        m_rootGridPresenter = new Quorbel::RootGridPresenter(window);
        m_rootGridPresenter->Present(m_rootFrame);
    }
    const bool showsFirstPage = !m_rootFrame->Content();
    if (showsFirstPage) {
        QVariant parameter;
        if (request.Kind != ActivationKind::Launch)
            parameter = request.Argument;
        else if (!ToastNotificationActivatedArgs.isEmpty())
            parameter = ToastNotificationActivatedArgs;
        else
            parameter = QString();
        m_rootFrame->Navigate(homePageType, parameter);
    }
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    return showsFirstPage;
}

void AppModel::SendGoBackKey(QObject* sender, BackKeyPressedEventArgs& e)
{
    emit BackKeyPressd(sender, e);
}

} // namespace Quorbel
