/*
 * Shows the sign-in page in a popup and turns the one result the page writes to the popup's pipe
 * into an answer for the callers of SignUp. The constructor starts the wait on the pipe, and
 * ShowOnRoot then hands the pipe's name to the page. A completion source joins the two sides: the
 * waiting coroutine sets it, the callers await it.
 */
#include "social/signin/LoginPopup.h"

#include "api/client/Merovant.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "core/pipes/PipeManager.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/popups/ShowMessage.h"
#include "social/signin/LoginPage.h"
#include "texts/AppResources.h"

#include <QHash>

#include <atomic>

namespace Quorbel::Social {

namespace {

// A QPointer turns null by itself when the popup is deleted, so no destructor has to reset it.
QPointer<LoginPopup>& Current()
{
    static QPointer<LoginPopup> open;
    return open;
}

class Gatekeeper final : public ISignInGate {
public:
    QCoro::Task<bool> SignUp(bool isRequired) override { return LoginPopup::SignUp(isRequired); }

    std::uint64_t SubscribeUserRegistered(RegisteredHandler handler) override
    {
        // Counting starts at 1 and goes on after an unsubscribe, so an old token does not remove a
        // newer handler.
        const std::uint64_t token = ++m_next;
        m_handlers.insert(token, std::move(handler));
        return token;
    }
    void UnsubscribeUserRegistered(std::uint64_t token) override { m_handlers.remove(token); }

    void RaiseUserRegistered()
    {
        // A handler may unsubscribe while the others run.
        const auto handlers = m_handlers;
        // QHash keeps no order, so handlers must not count on running in the order they
        // subscribed.
        for (const RegisteredHandler& handler : handlers)
            handler(std::any(true));
    }

private:
    std::uint64_t m_next = 0;
    QHash<std::uint64_t, RegisteredHandler> m_handlers;
};

std::shared_ptr<Gatekeeper> Keeper()
{
    static const auto keeper = std::make_shared<Gatekeeper>();
    return keeper;
}

QString NewPipeName()
{
    static std::atomic<int> next = 0;
    return QStringLiteral("LoginPopup-%1").arg(++next);
}

} // namespace

std::shared_ptr<ISignInGate> LoginPopup::Gate() { return Keeper(); }

LoginPopup* LoginPopup::Open() { return Current(); }

QCoro::Task<bool> LoginPopup::SignUp(bool isRequired)
{
    try {
        const std::shared_ptr<Merovant> client = LoginPage::Client();
        if (client && client->IsRegistered())
            co_return true;
        // A popup closed but not yet deleted counts as none. When one is open, it keeps the
        // IsRequired of the caller that opened it.
        if (!Current() || !Current()->IsOpen()) {
            auto* popup = new LoginPopup;
            // Set before ShowOnRoot, which passes it on to the page.
            popup->IsRequired = isRequired;
            Current() = popup;
            popup->ShowOnRoot(false);
        }
        // The source is copied because the popup may be deleted before the answer comes; the copy
        // still receives it.
        const TaskCompletionSource<bool> answer = Current()->signUpSource;
        co_return co_await answer.Task();
    } catch (...) {
        co_return false;
    }
}

LoginPopup::LoginPopup() : m_pipe(NewPipeName())
{
    setObjectName(QStringLiteral("LoginPopup"));
    connect(this, &PopupFrame::OnClose, this, [this](QObject*, OnCloseEventArgs&) { CancelTokenSource.Cancel(); });
    // Listening starts before the page exists, so its result finds a reader.
    FireAndForget(WaitLoginStatusPipe());
}

LoginPopup::~LoginPopup()
{
    // A popup closed has answered already. One destroyed open would leave its
    // wait on the pipe, and every caller of the gate, suspended for good:
    // ended here, while the popup is still whole, they hear "not signed in".
    m_leaving = true;
    CancelTokenSource.Cancel();
}

void LoginPopup::ShowOnRoot(bool onlyQuorbel)
{
    PopupFrame::ShowOnRoot();
    QVariantMap parameters;
    parameters.insert(QStringLiteral("LoginStatusPipe"), m_pipe);
    parameters.insert(QStringLiteral("SignInMethod"), onlyQuorbel ? QStringLiteral("onlyQuorbel") : QStringLiteral("default"));
    parameters.insert(QStringLiteral("IsRequired"), IsRequired);
    Navigate(QString::fromLatin1(LoginPage::PageType), parameters);
}

QCoro::Task<void> LoginPopup::WaitLoginStatusPipe()
{
    // Copied for use after the wait, when the popup and its member may be gone.
    const TaskCompletionSource<bool> answer = signUpSource;
    const QPointer<LoginPopup> alive(this);
    try {
        auto waiting = IO::PipeManager::WaitAndReadAsync(IO::Pipe<LoginStateEventArgs>(m_pipe), CancelTokenSource.Token());
        const LoginStateEventArgs result = co_await waiting;
        if (!alive || alive->m_leaving) {
            answer.TrySetResult(false);
            co_return;
        }
        // Canceled is tested first, so a result with both flags set answers false.
        if (result.Canceled) {
            answer.TrySetResult(false);
        } else if (result.Success) {
            LogAnalytics(result);
            // The handlers run before the answer is set, so callers of SignUp resume after them.
            if (result.LoginState == LoginStateEventArgs::State::Register)
                Keeper()->RaiseUserRegistered();
            answer.TrySetResult(true);
        } else {
            ShowMessage::ShowErrorMessage(result.FailureText());
            answer.TrySetResult(false);
        }
        Close();
    } catch (...) {
        answer.TrySetResult(false);
        if (alive && !alive->m_leaving)
            Close();
    }
}

// IsRequired true is logged as "onboarding", false as "in_app". An unknown provider becomes an
// empty text, and a state other than Register or Login logs nothing.
void LoginPopup::LogAnalytics(const LoginStateEventArgs& result) const
{
    const QString source = IsRequired ? QStringLiteral("onboarding") : QStringLiteral("in_app");
    const QString provider = GetProviderForAnalytics(result.Provider).value_or(QString());
    if (result.LoginState == LoginStateEventArgs::State::Register)
        AnalyticsLogger::Instance().SignUp(source, provider);
    else if (result.LoginState == LoginStateEventArgs::State::Login)
        AnalyticsLogger::Instance().Login(source, provider);
}

} // namespace Quorbel::Social
