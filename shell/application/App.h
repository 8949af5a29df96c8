#pragma once

#include "shell/window/ActivationRequest.h"
#include "shell/window/SaveThrottle.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

namespace Quorbel {

class ICultureSetting;

namespace Platform {
struct BackRequestedEventArgs;
class WindowBackBar;
} // namespace Platform

// The program's main window: closing it by hand is the user ending the run.
// Its own back button stands on a strip along its top, above the pages.
class MainWindow final : public QWidget {
    Q_OBJECT

public:
    MainWindow();

    Platform::WindowBackBar* BackBar = nullptr;
    // F11 (and the desktop's own full-screen key): full screen and back.
    void ToggleFullScreen();
    static QList<QKeySequence> FullScreenKeys();
    // Ctrl+Q (and the desktop's own quit key): QuitRequested.
    static QList<QKeySequence> QuitKeys();

signals:
    void ClosedByUser();
    void QuitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab pass over what a full-window popup covers.
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PlaceBackBar();
    static QList<QKeySequence> Bindings(QKeySequence::StandardKey standard, const QKeySequence& own);
};

// The application object: creates the application model, picks the culture
// before any page exists, builds the window and handles every activation.
// A share runs in a window of its own (the program opens it on Activated):
// the main window is neither launched nor brought forward for it, and a run
// that never launched the main window saves no session, so the last one
// stays for the next start.
// Back requests come from Escape, the mouse's back button, Alt+Left and the
// window's own back button; forward from the forward button and Alt+Right,
// at any window size. The session state is saved whenever the run ends, and
// as the user works (as soon as a page is reached; a second after the last
// press or key in the main window or a page's finished step, at least every
// five seconds while the work goes on), so that a crash or a kill loses nothing finished; the
// next start restores it unless the user closed the window (or the App was
// let go without an end, as a test does), and says so after a run that broke
// off.
class App final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* HomePageType = "HomePage";
    static constexpr const char* RunEndFileName = "_lastRunEndQB";

    explicit App(const ICultureSetting* cultureSetting = nullptr, QObject* parent = nullptr);
    ~App() override;

    // The first activation of the run that shows the main window. Answers
    // false when a restored page was shown instead of the home page with the
    // request.
    bool OnLaunched(const ActivationRequest& request);
    // A later activation (a second start handed its request over): brings
    // the window to the front and tells the page on show, then reports it
    // (Activated). A share, and any request while the main window was never
    // launched, is only reported.
    void OnActivated(const ActivationRequest& request);
    // Whether the main window was launched in this run.
    bool IsLaunched() const { return m_launched; }

    MainWindow* Window() const { return m_window; }
    // Whether the last run ended without the user closing the window.
    static bool LastRunWasTerminated();
    // Whether the last run broke off (a crash, a kill, a power cut): it
    // started the main window and never reached its end.
    static bool LastRunBrokeOff();
    // What the start-up clean-up of the temporary folder must keep: every
    // file the session about to be restored names (as "Temp\…" paths or
    // absolute ones), nothing when no session will be restored. Read before
    // the sweep, so a restored page finds its pictures.
    static QSet<QString> TempFilesToKeep();
    // Saves the session state; failures are reported, never thrown.
    void SaveSession(bool closedByUser);
    // Keeps the session state as it is now while the run goes on; the run's
    // end marker stays "running". Nothing once the run has ended.
    void KeepSession();
    // The session is kept soon (the throttle's Due runs KeepSession).
    SaveThrottle& Keeping() { return m_keeping; }

signals:
    void Activated(const Quorbel::ActivationRequest& request);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ViewModelLocator_BackRequested(QObject* sender, Platform::BackRequestedEventArgs& args);
    // Gives the main window the keyboard again when its native window was
    // made anew while it had it.
    void KeepKeyboardOnNewWindow();
    // Whether back and forward pressed in window go to the main window's
    // pages.
    bool TakesBackKeys(const QWidget& window) const;
    void SendBack();
    void GoForward();
    // The exit question, and the end of the run when the user confirms.
    void AskToQuit();
    static void WriteRunEnd(const QByteArray& text);
    // The current page's state and the session file; failures reported.
    // While the run goes on the page is told that it stays.
    void WriteSessionState(bool runGoesOn);
    // After a run that broke off: what the start brought back, or that it
    // could not.
    void SayWhatCameBack(bool shownHome, const QString& keptAside);

    QPointer<MainWindow> m_window;
    bool m_sessionSaved = false;
    bool m_launched = false;
    bool m_ownsAppInfo = false;
    SaveThrottle m_keeping{std::chrono::seconds(1), std::chrono::seconds(5)};
};

} // namespace Quorbel
