#include "social/profile/ProfileSettingsItemControl.h"

#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "core/async/FireAndForget.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

QLineEdit* Field(const QString& name, QWidget* parent, bool secret)
{
    auto* const field = new QLineEdit(parent);
    field->setObjectName(name);
    if (secret)
        field->setEchoMode(QLineEdit::Password);
    return field;
}

struct NamedField {
    QLineEdit*& Slot;
    QString Name;
};

// Two stacked fields, the input of one change.
QWidget* Panel(const QString& name, QWidget* parent, bool secret, NamedField first, NamedField second)
{
    auto* const panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* const rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const NamedField& field : {first, second}) {
        field.Slot = Field(field.Name, panel, secret);
        rows->addWidget(field.Slot);
    }
    return panel;
}

} // namespace

ProfileSettingsItemControl::ProfileSettingsItemControl(bool isFullScreen, QWidget* parent) : PopupControl(parent)
{
    setObjectName(QStringLiteral("ProfileSettingsItemControl"));
    IsFullScreen = isFullScreen;
    QWidget* const box = Content();
    auto* const rows = new QVBoxLayout(box);
    rows->setContentsMargins(20, 16, 20, 14);
    EditInformationBlock = new QLabel(box);
    EditInformationBlock->setObjectName(QStringLiteral("EditInformationBlock"));
    QFont titleFont = EditInformationBlock->font();
    titleFont.setBold(true);
    EditInformationBlock->setFont(titleFont);
    rows->addWidget(EditInformationBlock);

    PasswordPanel = Panel(QStringLiteral("PasswordPanel"), box, true, {NewPasswordBox, QStringLiteral("NewPasswordBox")},
                          {ConfirmPasswordBox, QStringLiteral("ConfirmPasswordBox")});
    NewPasswordBox->setPlaceholderText(AppResources::profile_new_password());
    ConfirmPasswordBox->setPlaceholderText(AppResources::profile_confirm_password());
    rows->addWidget(PasswordPanel);
    LocationPanel = Panel(QStringLiteral("LocationPanel"), box, false, {CountryLocation, QStringLiteral("CountryLocation")},
                          {CityLocation, QStringLiteral("CityLocation")});
    rows->addWidget(LocationPanel);
    rows->addStretch(1);

    auto* const buttons = new QHBoxLayout;
    ChangeCancle = new QPushButton(AppResources::gen_cancel(), box);
    ChangeCancle->setObjectName(QStringLiteral("ChangeCancle"));
    ChangeDone = new QPushButton(AppResources::gen_done(), box);
    ChangeDone->setObjectName(QStringLiteral("ChangeDone"));
    ChangeDone->setEnabled(false);
    buttons->addWidget(ChangeCancle);
    buttons->addWidget(ChangeDone);
    rows->addLayout(buttons);

    for (QLineEdit* const field : {NewPasswordBox, ConfirmPasswordBox, CountryLocation, CityLocation})
        connect(field, &QLineEdit::textChanged, this, &ProfileSettingsItemControl::EditingInfo_Changed);
    connect(ChangeCancle, &QPushButton::clicked, this, &ProfileSettingsItemControl::ChangeCancle_Click);
    connect(ChangeDone, &QPushButton::clicked, this, [this] { FireAndForget(ChangeDone_Click()); });
    SetShowingMenu(SettingsCahngeingMenu::PasswordSettings);
}

void ProfileSettingsItemControl::SetShowingMenu(SettingsCahngeingMenu value)
{
    m_menu = value;
    const bool password = value == SettingsCahngeingMenu::PasswordSettings;
    EditInformationBlock->setText(password ? AppResources::profile_title_edit_password()
                                           : AppResources::profile_title_edit_location());
    PasswordPanel->setVisible(password);
    LocationPanel->setVisible(!password);
    EditingInfo_Changed();
}

bool ProfileSettingsItemControl::CanSend() const
{
    if (m_sending)
        return false;
    // Blank passwords are refused as the sign-in refuses them: it sends
    // passwords trimmed, so one of spaces would be empty there.
    if (m_menu == SettingsCahngeingMenu::PasswordSettings)
        return !NewPasswordBox->text().trimmed().isEmpty() && !ConfirmPasswordBox->text().trimmed().isEmpty();
    return !CityLocation->text().trimmed().isEmpty() && !CountryLocation->text().trimmed().isEmpty();
}

void ProfileSettingsItemControl::EditingInfo_Changed() { ChangeDone->setEnabled(CanSend()); }

bool ProfileSettingsItemControl::CoreWindow_KeyDown(QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && ChangeDone->isEnabled())
        FireAndForget(ChangeDone_Click());
    return false;
}

QCoro::Task<bool> ProfileSettingsItemControl::Send(RequestParameters fields)
{
    const QPointer<ProfileSettingsItemControl> self(this);
    m_sending = true;
    EditingInfo_Changed();
    bool accepted = false;
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetUpdateUserUrl, RequestController::Type::Post);
        request.PostParam = std::move(fields);
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        if (!self)
            co_return false;
        const ResponceHandler<Responce> handler(answer);
        if (handler.Error())
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
        else
            accepted = true;
    } catch (const std::exception&) {
        if (self)
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
    if (!self)
        co_return false;
    m_sending = false;
    EditingInfo_Changed();
    co_return accepted;
}

QCoro::Task<void> ProfileSettingsItemControl::ChangeDone_Click()
{
    if (!CanSend())
        co_return;
    const QPointer<ProfileSettingsItemControl> self(this);
    ChangedInfo info;
    RequestParameters fields;
    if (m_menu == SettingsCahngeingMenu::PasswordSettings) {
        const QString password = NewPasswordBox->text().trimmed();
        if (ConfirmPasswordBox->text().trimmed() != password) {
            ShowMessage::ShowErrorMessage(AppResources::error_edit_pwd_not_match_with_confirm());
            co_return;
        }
        fields.Set(QStringLiteral("password"), password);
        info.Password = password;
    } else {
        fields.Set(QStringLiteral("location_country"), CountryLocation->text());
        fields.Set(QStringLiteral("location_city"), CityLocation->text());
        auto location = std::make_shared<Location>();
        location->country = CountryLocation->text();
        location->city = CityLocation->text();
        const auto client = std::dynamic_pointer_cast<const Merovant>(IRequestSession::Current());
        const std::shared_ptr<User> user = client ? client->GetCurrentUser() : nullptr;
        if (user && user->location()) {
            location->coordinates = user->location()->coordinates;
            location->place = user->location()->place;
            location->zip = user->location()->zip;
        }
        info.UserLocation = std::move(location);
    }
    auto sending = Send(std::move(fields));
    const bool accepted = co_await sending;
    if (!self || !accepted)
        co_return;
    emit InfoOnChancged(info);
    Close();
}

} // namespace Quorbel
