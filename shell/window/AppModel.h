#pragma once

#include "shell/window/ActivationRequest.h"
#include "shell/window/BackKeyPressedEventArgs.h"
#include "shell/window/CoreFrame.h"
#include "shell/window/NullShellReporting.h"
#include "shell/window/RootGridPresenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <utility>

class QWidget;

namespace Quorbel {

class CoreFrame;
class IShellReporting;
class RootGridPresenter;

// The process-wide application model: the root frame and root grid of the
// window, the application-wide back event and the activation state.
class AppModel final : public QObject {
    Q_OBJECT

public:
    // Creates the one model; a second Init fails with std::logic_error
    // "Model already loaded".
    static AppModel& Init(QObject* app, bool isPhone = false);
    // Fails with std::invalid_argument "Model not initialized" before Init.
    static AppModel& CurrentModel();
    static bool IsInitialized();
    // Ends the model (at the end of the program, and between tests).
    static void Shutdown();

    ~AppModel() override;

    QObject* App() const { return m_app; }
    bool IsPhone() const { return m_isPhone; }
    CoreFrame* RootFrame() const { return m_rootFrame; }
    Quorbel::RootGridPresenter* RootGridPresenter() const { return m_rootGridPresenter; }
    QWidget* Window() const { return m_window; }

    QString ToastNotificationActivatedArgs;

    // Never null: without one wired in, a reporting that records nothing.
    IShellReporting* Reporting() { return m_reporting ? m_reporting : &m_nullReporting; }
    // The reporting stays owned by the caller and must outlive the model;
    // null goes back to recording nothing.
    void SetReporting(IShellReporting* reporting) { m_reporting = reporting; }

    // Builds the frames once in the window, restores the saved state when
    // asked to, and shows the first page unless one is shown already.
    // Answers whether that first page was shown now, with the request.
    bool Launche(QWidget* window, const QString& homePageType, const ActivationRequest& request,
                 bool restoreState);
    // The name the saved state that Launche could not read was kept under
    // (SuspensionManager::KeepUnreadableFileAside), once, for the window to
    // tell the user; empty when there was none.
    QString TakeSessionKeptAside() { return std::exchange(m_sessionKeptAside, QString()); }

    void SendGoBackKey(QObject* sender, BackKeyPressedEventArgs& e);

signals:
    void BackKeyPressd(QObject* sender, Quorbel::BackKeyPressedEventArgs& e);
    // The user confirmed leaving the program.
    void ExitRequested();

private:
    AppModel(QObject* app, bool isPhone);

    QPointer<QObject> m_app;
    bool m_isPhone;
    QPointer<QWidget> m_window;
    QPointer<CoreFrame> m_rootFrame;
    QPointer<Quorbel::RootGridPresenter> m_rootGridPresenter;
    IShellReporting* m_reporting = nullptr;
    QString m_sessionKeptAside;
    NullShellReporting m_nullReporting;
};

} // namespace Quorbel
