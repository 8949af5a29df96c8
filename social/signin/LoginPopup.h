#pragma once

#include "api/signin/ISignInGate.h"
#include "api/signin/LoginStateEventArgs.h"
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "shell/popups/PopupFrame.h"

#include <QPointer>

#include <memory>

namespace Quorbel::Social {

// The sign-in gate: every action that needs an account awaits SignUp. With a
// user signed in it answers true at once and shows nothing; otherwise it lays
// the sign-in page over the window and answers once the page reports: true
// for a sign-in or sign-up, false for a cancel, a failure or a gate closed
// without signing in. One gate is open at a time: a caller that comes while
// it is open waits for the same answer. The page reports through a pipe of
// this popup's own, so no other page's results can reach it.
class LoginPopup final : public PopupFrame {
    Q_OBJECT

public:
    // The gate the program installs (ISignInGate::SetCurrent).
    static std::shared_ptr<ISignInGate> Gate();
    static QCoro::Task<bool> SignUp(bool isRequired);
    // The gate on screen; null while none is.
    static LoginPopup* Open();

    void ShowOnRoot() override { ShowOnRoot(false); }
    // onlyQuorbel: the page offers the own account only.
    void ShowOnRoot(bool onlyQuorbel);

    bool IsRequired = false;
    const QString& LoginStatusPipe() const { return m_pipe; }

    ~LoginPopup() override;

private:
    LoginPopup();

    QCoro::Task<void> WaitLoginStatusPipe();
    void LogAnalytics(const LoginStateEventArgs& result) const;

    const TaskCompletionSource<bool> signUpSource;
    CancellationTokenSource CancelTokenSource;
    const QString m_pipe;
    // Set when the popup is destroyed without a close (the window's
    // teardown): the wait on the pipe then answers and touches nothing.
    bool m_leaving = false;
};

} // namespace Quorbel::Social
