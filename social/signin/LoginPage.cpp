#include "social/signin/LoginPage.h"

#include "social/signin/FormColumn.h"
#include "social/signin/ForgetPasswordPopup.h"

#include "api/client/Merovant.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/requests/IRequestSession.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "texts/AppResources.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Social {

namespace {

std::function<SocialAccountsManager&()>& AccountsManager()
{
    static std::function<SocialAccountsManager&()> manager = [] () -> SocialAccountsManager& {
        return SocialAccountsManager::Instance();
    };
    return manager;
}

QPushButton* Button(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setMinimumHeight(36);
    return button;
}

} // namespace

void LoginPage::RegisterPageType() { Platform::PageRegistry::Register<LoginPage>(QString::fromLatin1(PageType)); }

std::shared_ptr<Merovant> LoginPage::Client()
{
    return std::dynamic_pointer_cast<Merovant>(std::const_pointer_cast<IRequestSession>(IRequestSession::Current()));
}

void LoginPage::SetAccountsManager(std::function<SocialAccountsManager&()> manager)
{
    AccountsManager() = manager ? std::move(manager) : [] () -> SocialAccountsManager& {
        return SocialAccountsManager::Instance();
    };
}

LoginPage::LoginPage(QWidget* parent)
    : BasePage(parent)
    , UserNameBox(new QLineEdit)
    , PasswordBox(new QLineEdit)
    , SignInButton(Button(AppResources::btn_signin(), QStringLiteral("SignInButton")))
    , SignUpButton(Button(AppResources::btn_signup(), QStringLiteral("SignUpButton")))
    , ForgotPasswordButton(Button(AppResources::txt_forgot_password(), QStringLiteral("ForgotPasswordButton")))
    , MessageText(FormMessage())
    , OutsidePanel(new QWidget)
    , FacebookButton(Button(AppResources::gen_facebook(), QStringLiteral("FacebookButton")))
    , GoogleButton(Button(AppResources::gen_google(), QStringLiteral("GoogleButton")))
    , MicrosoftButton(Button(QStringLiteral("Microsoft"), QStringLiteral("MicrosoftButton")))
    , WaitingPanel(new QWidget)
    , CancelOutsideButton(Button(AppResources::gen_cancel(), QStringLiteral("CancelOutsideButton")))
{
    setObjectName(QStringLiteral("pageRoot"));
    UserNameBox->setObjectName(QStringLiteral("UserNameBox"));
    UserNameBox->setPlaceholderText(AppResources::profile_txt_login());
    PasswordBox->setObjectName(QStringLiteral("PasswordBox"));
    PasswordBox->setPlaceholderText(AppResources::onboarding_pass());
    PasswordBox->setEchoMode(QLineEdit::Password);

    auto* outside = new QVBoxLayout(OutsidePanel);
    outside->setContentsMargins(0, 12, 0, 0);
    outside->addWidget(new QLabel(AppResources::profile_login_text()));
    for (QPushButton* button : {FacebookButton, GoogleButton, MicrosoftButton})
        outside->addWidget(button);

    auto* waiting = new QVBoxLayout(WaitingPanel);
    waiting->addWidget(new QLabel(QStringLiteral("Finish signing in on the page that opened.")));
    waiting->addWidget(CancelOutsideButton);
    WaitingPanel->setVisible(false);

    SetPageContent(FormColumn(AppResources::btn_login_or_sign_up(),
                              {UserNameBox, PasswordBox, MessageText, SignInButton, SignUpButton, ForgotPasswordButton,
                               OutsidePanel, WaitingPanel}));
    // The form is the whole page; the popup and the home section frame it.
    SetPageHeaderVisibility(false);
    for (QLineEdit* box : {UserNameBox, PasswordBox})
        box->setMinimumHeight(36);

    connect(SignInButton, &QPushButton::clicked, this, [this] { FireAndForget(SignInOwnAccount()); });
    for (QLineEdit* box : {UserNameBox, PasswordBox})
        connect(box, &QLineEdit::returnPressed, this, [this] { FireAndForget(SignInOwnAccount()); });
    connect(FacebookButton, &QPushButton::clicked, this, [this] { FireAndForget(SignInOutside(NetworkType::Facebook)); });
    connect(GoogleButton, &QPushButton::clicked, this, [this] { FireAndForget(SignInOutside(NetworkType::Google)); });
    connect(MicrosoftButton, &QPushButton::clicked, this, [this] { FireAndForget(SignInOutside(NetworkType::Microsoft)); });
    connect(SignUpButton, &QPushButton::clicked, this, [this] {
        if (!get_Frame() || m_busy)
            return;
        // In the gate the sign-up answers through the gate's pipe, which
        // closes it; elsewhere the page comes back here afterwards.
        QVariantMap parameters;
        parameters.insert(QStringLiteral("LoginStatusPipe"), m_pipe);
        parameters.insert(QStringLiteral("isCanGoBack"), m_pipe.isEmpty());
        get_Frame()->Navigate(QStringLiteral("RegisterPage"), parameters);
    });
    connect(ForgotPasswordButton, &QPushButton::clicked, this, [] { (new ForgetPasswordPopup)->ShowOnRoot(); });
    connect(CancelOutsideButton, &QPushButton::clicked, this, [this] { m_outsideToken.Cancel(); });
}

LoginPage::~LoginPage() { m_outsideToken.Cancel(); }

void LoginPage::SetLoginCompleted(std::function<void(const LoginStateEventArgs&)> completed)
{
    m_completed = std::move(completed);
}

void LoginPage::Reset()
{
    PasswordBox->clear();
    MessageText->setVisible(false);
}

void LoginPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = e.NavigationParameter.toMap();
    m_pipe = parameters.value(QStringLiteral("LoginStatusPipe")).toString();
    m_isRequired = parameters.value(QStringLiteral("IsRequired")).toBool();
    OutsidePanel->setVisible(parameters.value(QStringLiteral("SignInMethod")).toString() != QLatin1String("onlyQuorbel"));
}

void LoginPage::SetBusy(bool busy)
{
    m_busy = busy;
    for (QWidget* control : std::initializer_list<QWidget*>{SignInButton, SignUpButton, UserNameBox, PasswordBox,
                                                            FacebookButton, GoogleButton, MicrosoftButton})
        control->setEnabled(!busy);
}

void LoginPage::Report(const LoginStateEventArgs& result)
{
    if (result.Success || result.Canceled) {
        MessageText->setVisible(false);
        if (!m_pipe.isEmpty())
            IO::Pipe<LoginStateEventArgs>(m_pipe).Write(result);
        if (m_completed)
            m_completed(result);
        return;
    }
    const QString message = result.Responce ? result.Responce->message() : QString();
    MessageText->setText(message.isEmpty() ? AppResources::error_message_network() : message);
    MessageText->setVisible(true);
}

QCoro::Task<void> LoginPage::SignInOwnAccount()
{
    const std::shared_ptr<Merovant> client = Client();
    if (m_busy || !client)
        co_return;
    const QPointer<LoginPage> alive(this);
    SetBusy(true);
    LoginStateEventArgs result;
    try {
        auto signingIn = client->SignInAsync(NetworkType::Site, UserNameBox->text(), PasswordBox->text());
        result = co_await signingIn;
    } catch (...) {
        result = LoginStateEventArgs{};
    }
    if (!alive)
        co_return;
    SetBusy(false);
    Report(result);
}

QCoro::Task<void> LoginPage::SignInOutside(NetworkType provider)
{
    if (m_busy)
        co_return;
    const QPointer<LoginPage> alive(this);
    SetBusy(true);
    WaitingPanel->setVisible(true);
    m_outsideToken = CancellationTokenSource();
    LoginStateEventArgs result;
    try {
        auto signingIn = AccountsManager()().HandleOtherSocialsSignIn(provider, m_outsideToken.Token(), true);
        result = co_await signingIn;
    } catch (...) {
        result = LoginStateEventArgs{};
    }
    if (!alive)
        co_return;
    WaitingPanel->setVisible(false);
    SetBusy(false);
    Report(result);
}

} // namespace Quorbel::Social
