/*
 * Signs the user in with the own account or an outside one, over a slideshow of pictures. Buttons
 * and the Enter key start coroutines that mark the page busy, await the client or the accounts
 * manager and hand the result to Report, which passes it to the opener or shows a failure text.
 * LoadState has to run before that for a pipe to be written, since the parameters name it. The
 * pictures load apart from signing in: from memory, then the disk cache, then the service.
 */
#include "social/signin/LoginPage.h"

#include "social/signin/FormColumn.h"
#include "social/signin/ForgetPasswordPopup.h"
#include "social/signin/LoginBackground.h"

#include "api/answers/ResponceHandlerArray.h"
#include "api/client/Merovant.h"
#include "api/oauth/SocialAccountsManager.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/cache/DiskCacheRegistry.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/ExitAppPopup.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/window/AppModel.h"
#include "texts/AppResources.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace Quorbel::Social {

Q_LOGGING_CATEGORY(QuorbelSignIn, "quorbel.social.signin")

namespace {

// Being a static inside a function, the stored function is built on first use and shared by all
// pages, so one set by SetAccountsManager applies from the next outside sign-in on.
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

// Gives null when no session is installed or the installed one is not a Merovant, so callers have
// to test the result.
std::shared_ptr<Merovant> LoginPage::Client()
{
    return std::dynamic_pointer_cast<Merovant>(std::const_pointer_cast<IRequestSession>(IRequestSession::Current()));
}

void LoginPage::SetAccountsManager(std::function<SocialAccountsManager&()> manager)
{
    // An empty function puts the default back, so the stored one can be called without a test.
    AccountsManager() = manager ? std::move(manager) : [] () -> SocialAccountsManager& {
        return SocialAccountsManager::Instance();
    };
}

// loginBackground takes the page as its parent here because it goes into no layout. Loading the
// pictures is started last, when the widgets it uses exist.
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
    , loginBackground(new LoginBackground(this))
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
    waiting->addWidget(new QLabel(AppResources::signin_finish_in_browser()));
    waiting->addWidget(CancelOutsideButton);
    WaitingPanel->setVisible(false);

    SetPageContent(FormColumn(AppResources::btn_login_or_sign_up(),
                              {UserNameBox, PasswordBox, MessageText, SignInButton, SignUpButton, ForgotPasswordButton,
                               OutsidePanel, WaitingPanel}));
    // The form is the whole page; the popup and the home section frame it.
    SetPageHeaderVisibility(false);
    for (QLineEdit* box : {UserNameBox, PasswordBox})
        box->setMinimumHeight(36);
    ThemeIcon::Dress(*SignInButton, QStringLiteral("system-log-in"));
    ThemeIcon::Dress(*SignUpButton, QStringLiteral("list-add-user"));
    // A padlock as the actions draw it: the themes' "dialog-password" is a coloured
    // picture of a dialog, a blank box beside the other buttons' line icons.
    ThemeIcon::Dress(*ForgotPasswordButton, QStringLiteral("system-lock-screen"));
    ThemeIcon::Dress(*FacebookButton, QStringLiteral("im-facebook"));
    ThemeIcon::Dress(*GoogleButton, QStringLiteral("im-google"));
    ThemeIcon::Dress(*MicrosoftButton, QStringLiteral("im-microsoft"));
    ThemeIcon::Dress(*CancelOutsideButton, QStringLiteral("dialog-cancel"));

    // A click and Enter in either box take the same path; a second start while one runs ends at
    // the m_busy test in the coroutine.
    connect(SignInButton, &QPushButton::clicked, this, [this] { FireAndForget(SignInOwnAccount()); });
    for (QLineEdit* box : {UserNameBox, PasswordBox})
        connect(box, &QLineEdit::returnPressed, this, [this] { FireAndForget(SignInOwnAccount()); });
    connect(FacebookButton, &QPushButton::clicked, this, [this] { FireAndForget(SignInOutside(NetworkType::Facebook)); });
    connect(GoogleButton, &QPushButton::clicked, this, [this] { FireAndForget(SignInOutside(NetworkType::Google)); });
    connect(MicrosoftButton, &QPushButton::clicked, this, [this] { FireAndForget(SignInOutside(NetworkType::Microsoft)); });
    connect(SignUpButton, &QPushButton::clicked, this, [this] {
        Platform::Frame* const frame = get_PageFrame();
        if (!frame || m_busy)
            return;
        // In the gate the sign-up answers through the gate's pipe, which
        // closes it; elsewhere the page comes back here afterwards.
        QVariantMap parameters;
        parameters.insert(QStringLiteral("LoginStatusPipe"), m_pipe);
        // Opened with the pipe "LoginPopup-1", the sign-up page gets that name and isCanGoBack
        // false; opened without a pipe, it gets an empty name and true.
        parameters.insert(QStringLiteral("isCanGoBack"), m_pipe.isEmpty());
        frame->Navigate(QStringLiteral("RegisterPage"), parameters);
    });
    connect(ForgotPasswordButton, &QPushButton::clicked, this, [] { (new ForgetPasswordPopup)->ShowOnRoot(); });
    // The source is looked up at the click, so this cancels the attempt now running, whose source
    // SignInOutside put there.
    connect(CancelOutsideButton, &QPushButton::clicked, this, [this] { m_outsideToken.Cancel(); });

    loginBackground->lower();
    Platform::ElementLifetime* lifetime = Platform::ElementLifetime::Of(this);
    connect(lifetime, &Platform::ElementLifetime::Loaded, this, [this] { FireAndForget(LoginPage_Loaded()); });
    connect(lifetime, &Platform::ElementLifetime::Unloaded, loginBackground, &LoginBackground::Stop);
    // On a page already loaded the Loaded signal has passed before the connection was made, so the
    // first loading is started by hand.
    if (lifetime->IsLoaded())
        FireAndForget(LoginPage_Loaded());
}

void LoginPage::resizeEvent(QResizeEvent* event)
{
    BasePage::resizeEvent(event);
    // The slideshow follows the page's size only through this call, and lower() keeps it behind
    // the form.
    loginBackground->setGeometry(rect());
    loginBackground->lower();
}

// Fills the slideshow from the first source that answers. It runs on each Loaded, but once
// m_backgroundPhotos is set this page asks neither the cache nor the service again. If both fail,
// the member stays unset and the next Loaded tries anew.
QCoro::Task<void> LoginPage::LoginPage_Loaded()
{
    const QPointer<LoginPage> self(this);
    try {
        // A value holding an empty list counts as loaded: a cache entry of [] gives no pictures
        // and no request.
        if (!m_backgroundPhotos) {
            auto reading = TryReadBgInfo();
            co_await reading;
        }
        // The page may have been destroyed during the wait, so its members can be read only after
        // this test.
        if (!self)
            co_return;
        if (!m_backgroundPhotos) {
            RequestController request(&QuorbelRequestUrlConstructor::GetLoginPageBackgroundPhotos,
                                      BaseRequestController::Type::Get);
            auto sending = request.DoRequestAsync();
            const HttpAnswer answer = co_await sending;
            if (!self)
                co_return;
            const ResponceHandlerArray<PhotoLoginBackground> handler(answer);
            if (!handler.Error() && handler.GetResult()) {
                m_backgroundPhotos = handler.Response();
                auto writing = WriteLoginBgInfo();
                // Nobody waits for the writing: the slideshow starts without it, and its failures
                // are caught and logged inside.
                FireAndForget(std::move(writing));
            }
        }
        if (m_backgroundPhotos)
            loginBackground->SetBackgroundPhotosCollection(*m_backgroundPhotos);
    } catch (const std::exception& error) {
        // Without its pictures the page is as usable: nothing to tell.
        qCInfo(QuorbelSignIn) << "no sign-in pictures:" << error.what();
    }
}

// The outcome is told by m_backgroundPhotos alone: no entry, no stream or damaged text leaves it
// unset, and the caller goes on to the service.
QCoro::Task<void> LoginPage::TryReadBgInfo()
{
    const QPointer<LoginPage> self(this);
    try {
        const auto cache = IO::DiskCacheRegistry::GetDiskCache(BackgroundCacheFolder, BackgroundCacheLimit);
        auto finding = cache->GetObjectAsync(BackgroundKey, CancellationToken::None());
        const std::optional<IO::WFile> file = co_await finding;
        if (!file)
            co_return;
        auto opening = file->OpenAsync(IO::FileMode::Open, IO::FileAccess::Read);
        const std::unique_ptr<QIODevice> stream = co_await opening;
        if (!stream)
            co_return;
        const QByteArray text = stream->readAll();
        QList<std::shared_ptr<PhotoLoginBackground>> photos;
        // The parser gets the exact byte range. Empty or broken text makes it throw, which the
        // handler below turns into "no entry".
        for (const nlohmann::json& item : nlohmann::json::parse(text.constData(), text.constData() + text.size()))
            photos.append(std::make_shared<PhotoLoginBackground>(item.get<PhotoLoginBackground>()));
        // Assigned only after the whole list is read, so a fault at the third picture does not
        // leave a list of two behind.
        if (self)
            m_backgroundPhotos = std::move(photos);
    } catch (const std::exception& error) {
        // A damaged entry counts as none: the service is asked instead.
        qCInfo(QuorbelSignIn) << "the kept sign-in pictures cannot be read:" << error.what();
    }
}

// Stores the pictures as JSON text under the key TryReadBgInfo reads. The caller must have set
// m_backgroundPhotos, which is dereferenced without a test. The member is read before the only
// co_await and nothing of the page is touched after it, so the page may go while the writing runs.
QCoro::Task<void> LoginPage::WriteLoginBgInfo()
{
    try {
        nlohmann::json list = nlohmann::json::array();
        for (const std::shared_ptr<PhotoLoginBackground>& photo : *m_backgroundPhotos)
            if (photo)
                list.push_back(*photo);
        // QBuffer takes new data only while closed, so setData comes before open. As a local of
        // the coroutine, the buffer outlives the wait for the copy.
        QBuffer stream;
        stream.setData(QByteArray::fromStdString(list.dump()));
        stream.open(QIODevice::ReadOnly);
        const auto cache = IO::DiskCacheRegistry::GetDiskCache(BackgroundCacheFolder, BackgroundCacheLimit);
        auto storing = cache->CopyToCacheAsync(BackgroundKey, stream, CancellationToken::None());
        co_await storing;
    } catch (const std::exception& error) {
        qCInfo(QuorbelSignIn) << "the sign-in pictures are not kept:" << error.what();
    }
}

LoginPage::~LoginPage()
{
    // The cancelled sign-in ends at once, inside this destructor: neither the
    // page nor its opener (often being destroyed itself, as the home page at
    // shut-down) hears of it.
    m_leaving = true;
    m_outsideToken.Cancel();
}

void LoginPage::SetLoginCompleted(std::function<void(const LoginStateEventArgs&)> completed)
{
    m_completed = std::move(completed);
}

// The password and the old message go; the user name stays typed.
void LoginPage::Reset()
{
    PasswordBox->clear();
    MessageText->setVisible(false);
}

// Missing parameters fall back to an empty pipe name, so Report writes to no pipe, to IsRequired
// false, and to outside accounts shown, as only the exact text "onlyQuorbel" hides them.
void LoginPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = e.NavigationParameter.toMap();
    m_pipe = parameters.value(QStringLiteral("LoginStatusPipe")).toString();
    m_isRequired = parameters.value(QStringLiteral("IsRequired")).toBool();
    OutsidePanel->setVisible(parameters.value(QStringLiteral("SignInMethod")).toString() != QLatin1String("onlyQuorbel"));
}

void LoginPage::GoBack(BackKeyPressedEventArgs& e)
{
    if (!m_isRequired || e.Handled) {
        BasePage::GoBack(e);
        return;
    }
    ExitAppPopup::Show(e, [](bool leave) {
        if (leave && AppModel::IsInitialized())
            emit AppModel::CurrentModel().ExitRequested();
    });
}

// CancelOutsideButton is left out of the list because it has to work while the page is busy. The
// flag is kept as well as the disabled controls, since the coroutines test it themselves.
void LoginPage::SetBusy(bool busy)
{
    m_busy = busy;
    for (QWidget* control : std::initializer_list<QWidget*>{SignInButton, SignUpButton, UserNameBox, PasswordBox,
                                                            FacebookButton, GoogleButton, MicrosoftButton})
        control->setEnabled(!busy);
}

// Pipe and callback are independent: either, both or neither may be set. Success false with
// Canceled true goes to them and shows no text, while both false shows FailureText. The slideshow
// stops only on success, as the form can be used again after a cancel.
void LoginPage::Report(const LoginStateEventArgs& result)
{
    if (result.Success || result.Canceled) {
        if (result.Success)
            loginBackground->Stop();
        MessageText->setVisible(false);
        if (!m_pipe.isEmpty())
            IO::Pipe<LoginStateEventArgs>(m_pipe).Write(result);
        if (m_completed)
            m_completed(result);
        return;
    }
    MessageText->setText(result.FailureText());
    MessageText->setVisible(true);
}

// Sends the two boxes as typed, empty ones included, and does nothing while another sign-in runs
// or when there is no client.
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
        // An exception becomes a default result, so the steps below still run and the form does
        // not stay disabled.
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
    // Each attempt gets its own source, so that a cancel of an earlier one does not end this one
    // at its start. It has to be in place before Token() is taken below.
    m_outsideToken = CancellationTokenSource();
    LoginStateEventArgs result;
    try {
        auto signingIn = AccountsManager()().HandleOtherSocialsSignIn(provider, m_outsideToken.Token(), true);
        result = co_await signingIn;
    } catch (...) {
        result = LoginStateEventArgs{};
    }
    // While the destructor runs, the QPointer still points to the page, as Qt clears it only in a
    // base class destructor; m_leaving covers that span. alive is tested first because the flag
    // cannot be read from a page that is gone.
    if (!alive || m_leaving)
        co_return;
    WaitingPanel->setVisible(false);
    SetBusy(false);
    Report(result);
}

} // namespace Quorbel::Social
