#pragma once

#include "api/records/community/PhotoLoginBackground.h"
#include "api/signin/LoginStateEventArgs.h"
#include "core/async/CancellationToken.h"
#include "navigation/sections/ILoginSectionPage.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Quorbel {
class Merovant;
class SocialAccountsManager;
}

namespace Quorbel::Social {

class LoginBackground;

// The sign-in page: the own account's user name and password, and the
// outside accounts (Facebook, Google, Microsoft account). A successful
// sign-in, or an outside sign-in the user cancelled, goes into the pipe the
// opener named ("LoginStatusPipe"); a refusal or a network failure is shown
// on the page with the form kept, so the user can try again. While an
// outside account's page is open the page waits with a Cancel button.
//
// On the home page's profile section it reports to the home page instead
// (ILoginSectionPage).
//
// Navigation parameters: "LoginStatusPipe" (the pipe's name), "SignInMethod"
// ("onlyQuorbel" hides the outside accounts), "IsRequired".
class LoginPage final : public BasePage, public ILoginSectionPage {
    Q_OBJECT

public:
    static inline const char* PageType = "LoginPage";
    // Where the slideshow's pairs are kept between runs: fetched once, then
    // read from here for as long as the entry lives.
    static inline const QString BackgroundCacheFolder = QStringLiteral("LoginBgQB");
    static inline const QString BackgroundKey = QStringLiteral("loginBgFilePathQB");
    static constexpr int BackgroundCacheLimit = 200;
    static void RegisterPageType();

    // The community client the page signs in with: the installed session's.
    static std::shared_ptr<Merovant> Client();
    // The outside sign-in; the program's by default (tests give their own).
    static void SetAccountsManager(std::function<SocialAccountsManager&()> manager);

    explicit LoginPage(QWidget* parent = nullptr);
    ~LoginPage() override;

    QLineEdit* UserNameBox;
    QLineEdit* PasswordBox;
    QPushButton* SignInButton;
    // Opens the sign-up page in the same frame.
    QPushButton* SignUpButton;
    // Opens a new password reset popup on each click.
    QPushButton* ForgotPasswordButton;
    QLabel* MessageText;
    QWidget* OutsidePanel;
    QPushButton* FacebookButton;
    QPushButton* GoogleButton;
    QPushButton* MicrosoftButton;
    // Shown while an outside account's page is open.
    QWidget* WaitingPanel;
    QPushButton* CancelOutsideButton;
    // The slideshow behind the form.
    LoginBackground* loginBackground;
    // The pairs, once read from the cache or fetched; none before.
    const std::optional<QList<std::shared_ptr<PhotoLoginBackground>>>& BackgroundPhotosCollection() const
    {
        return m_backgroundPhotos;
    }

    // ILoginSectionPage
    void SetLoginCompleted(std::function<void(const LoginStateEventArgs&)> completed) override;
    void Reset() override;

protected:
    void LoadState(LoadStateEventArgs& e) override;
    // Where an account is required the program cannot be used without one:
    // back asks whether to leave the program instead of closing the sign-in.
    void GoBack(BackKeyPressedEventArgs& e) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> SignInOwnAccount();
    QCoro::Task<void> SignInOutside(NetworkType provider);
    // Into the pipe when the result is one the opener acts on, else on the page.
    void Report(const LoginStateEventArgs& result);
    void SetBusy(bool busy);
    QCoro::Task<void> LoginPage_Loaded();
    QCoro::Task<void> TryReadBgInfo();
    QCoro::Task<void> WriteLoginBgInfo();

    QString m_pipe;
    std::function<void(const LoginStateEventArgs&)> m_completed;
    bool m_isRequired = false;
    bool m_busy = false;
    // Set by the destructor before it cancels the outside sign-in.
    bool m_leaving = false;
    CancellationTokenSource m_outsideToken;
    std::optional<QList<std::shared_ptr<PhotoLoginBackground>>> m_backgroundPhotos;
};

} // namespace Quorbel::Social
