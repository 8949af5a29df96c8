#include "social/signin/RegisterPage.h"

#include "api/client/Merovant.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "social/signin/FormColumn.h"
#include "social/signin/LoginPage.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace Quorbel::Social {

void RegisterPage::RegisterPageType()
{
    Platform::PageRegistry::Register<RegisterPage>(QString::fromLatin1(PageType));
}

std::optional<QString> RegisterPage::Check(const QString& name, const QString& username, const QString& password,
                                           const QString& email)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]{3,20}$"));
    if (name.isEmpty())
        return AppResources::error_empty_name();
    if (username.isEmpty())
        return AppResources::empty_usename();
    if (!allowed.match(username).hasMatch())
        return AppResources::username_must_be();
    if (password.trimmed().isEmpty())
        return AppResources::error_empty_password();
    if (email.isEmpty())
        return AppResources::error_empty_email();
    return std::nullopt;
}

RegisterPage::RegisterPage(QWidget* parent)
    : BasePage(parent)
    , DisplayNameTextBox(new QLineEdit)
    , UsernameTextBox(new QLineEdit)
    , PasswTextBox(new QLineEdit)
    , EmailTextBox(new QLineEdit)
    , RegisterButton(new QPushButton(AppResources::btn_signup()))
    , MessageText(FormMessage())
{
    setObjectName(QStringLiteral("RegistroPage"));
    const std::pair<QLineEdit*, QString> boxes[] = {
        {DisplayNameTextBox, AppResources::profile_txt_name()},
        {UsernameTextBox, AppResources::profile_txt_login()},
        {PasswTextBox, AppResources::onboarding_pass()},
        {EmailTextBox, AppResources::gen_email()},
    };
    PasswTextBox->setEchoMode(QLineEdit::Password);
    RegisterButton->setObjectName(QStringLiteral("RegisterButton"));
    RegisterButton->setMinimumHeight(36);

    QList<QWidget*> rows;
    for (const auto& [box, hint] : boxes) {
        box->setPlaceholderText(hint);
        box->setMinimumHeight(36);
        rows.append(box);
        connect(box, &QLineEdit::returnPressed, RegisterButton, &QPushButton::click);
    }
    rows << MessageText << RegisterButton;
    SetPageContent(FormColumn(AppResources::btn_signup(), rows));
    SetPageHeaderVisibility(false);

    connect(RegisterButton, &QPushButton::clicked, this, [this] { FireAndForget(SignUpButton_Click()); });
}

void RegisterPage::LoadState(LoadStateEventArgs& e)
{
    const QVariantMap parameters = e.NavigationParameter.toMap();
    m_pipe = parameters.value(QStringLiteral("LoginStatusPipe")).toString();
    isCanGoBack = parameters.value(QStringLiteral("isCanGoBack")).toBool();
}

void RegisterPage::Say(const QString& message)
{
    MessageText->setText(message);
    MessageText->setVisible(true);
}

QCoro::Task<void> RegisterPage::SignUpButton_Click()
{
    if (!RegisterButton->isEnabled())
        co_return;
    if (const std::optional<QString> fault = Check(DisplayNameTextBox->text(), UsernameTextBox->text(),
                                                   PasswTextBox->text(), EmailTextBox->text())) {
        Say(*fault);
        co_return;
    }
    const std::shared_ptr<Merovant> client = LoginPage::Client();
    if (!client)
        co_return;
    const QPointer<RegisterPage> alive(this);
    RegisterButton->setEnabled(false);
    MessageText->setVisible(false);
    LoginStateEventArgs result;
    try {
        auto signingUp = client->SignUpAsync(NetworkType::Site, DisplayNameTextBox->text(), EmailTextBox->text(),
                                             UsernameTextBox->text(), PasswTextBox->text());
        result = co_await signingUp;
    } catch (...) {
        result = LoginStateEventArgs{};
    }
    if (!alive)
        co_return;
    RegisterButton->setEnabled(true);
    if (!result.Success) {
        const QString message = result.Responce ? result.Responce->message() : QString();
        Say(message.isEmpty() ? AppResources::error_message_network() : message);
        co_return;
    }
    if (!m_pipe.isEmpty())
        IO::Pipe<LoginStateEventArgs>(m_pipe).Write(result);
    client->LoginCompleted(result);
    if (isCanGoBack && get_Frame() && get_Frame()->CanGoBack())
        get_Frame()->GoBack();
}

} // namespace Quorbel::Social
