#include "social/profile/ProfileSettingsItemControl.h"

#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/requests/IRequestSession.h"
#include "api/requests/ReadBack.h"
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

#include <nlohmann/json.hpp>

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

// Whether the service's record of the user holds the location sent: true
// when its country and city are those, false when it has another or none,
// nothing when the record cannot be read.
QCoro::Task<std::optional<bool>> LocationHolds(QString userId, QString country, QString city)
{
    auto asking = ReadBack::Ask(&QuorbelRequestUrlConstructor::GetUserUrl, RequestParameters{{QStringLiteral("id"), userId}},
                                [userId, country, city](const nlohmann::json& body) -> std::optional<bool> {
                                    if (!body.is_object() || body.value("status", std::string("success")) != "success")
                                        return std::nullopt;
                                    const nlohmann::json* const response = ReadBack::Response(body);
                                    const nlohmann::json& record = response && response->is_object() ? *response : body;
                                    if (record.value("id", std::string()) != userId.toStdString())
                                        return std::nullopt;
                                    const auto location = record.find("location");
                                    if (location == record.end() || !location->is_object())
                                        return false;
                                    return location->value("country", std::string()) == country.toStdString()
                                           && location->value("city", std::string()) == city.toStdString();
                                });
    co_return co_await asking;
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

QCoro::Task<ProfileSettingsItemControl::Sent> ProfileSettingsItemControl::Send(RequestParameters fields)
{
    const QPointer<ProfileSettingsItemControl> self(this);
    Sent sent = Sent::Failed;
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetUpdateUserUrl, RequestController::Type::Post);
        request.PostParam = std::move(fields);
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        if (!self)
            co_return Sent::Failed;
        const ResponceHandler<Responce> handler(answer);
        if (handler.Error())
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
        else
            sent = Sent::Accepted;
    } catch (const std::exception&) {
        if (!self)
            co_return Sent::Failed;
        // Gone out, its answer lost or late: the caller settles it.
        if (FailureText::AnswerLost(std::current_exception()))
            sent = Sent::Lost;
        else
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
    co_return sent;
}

QCoro::Task<bool> ProfileSettingsItemControl::SettleLocation(bool afterLoss)
{
    const QPointer<ProfileSettingsItemControl> self(this);
    auto settling = m_unsettledLocation.Settle();
    const UnsettledChange::Outcome outcome = co_await settling;
    if (!self)
        co_return false;
    switch (outcome) {
    case UnsettledChange::Outcome::Made:
        ShowMessage::ShowPopup(AppResources::change_made_after_check());
        co_return true;
    case UnsettledChange::Outcome::Send:
        // Missing after the loss: said, and Done sends it again. Missing
        // before a new send: it goes out now.
        if (afterLoss)
            ShowMessage::ShowErrorMessage(AppResources::change_not_made_after_check());
        break;
    case UnsettledChange::Outcome::Unknown:
        ShowMessage::ShowErrorMessage(AppResources::change_check_failed());
        break;
    }
    co_return false;
}

QCoro::Task<void> ProfileSettingsItemControl::ChangeDone_Click()
{
    if (!CanSend())
        co_return;
    const QPointer<ProfileSettingsItemControl> self(this);
    const bool password = m_menu == SettingsCahngeingMenu::PasswordSettings;
    ChangedInfo info;
    RequestParameters fields;
    const QString country = CountryLocation->text();
    const QString city = CityLocation->text();
    if (password) {
        const QString newPassword = NewPasswordBox->text().trimmed();
        if (ConfirmPasswordBox->text().trimmed() != newPassword) {
            ShowMessage::ShowErrorMessage(AppResources::error_edit_pwd_not_match_with_confirm());
            co_return;
        }
        fields.Set(QStringLiteral("password"), newPassword);
        info.Password = newPassword;
    } else {
        fields.Set(QStringLiteral("location_country"), country);
        fields.Set(QStringLiteral("location_city"), city);
        auto location = std::make_shared<Location>();
        location->country = country;
        location->city = city;
        const auto client = std::dynamic_pointer_cast<const Merovant>(IRequestSession::Current());
        const std::shared_ptr<User> user = client ? client->GetCurrentUser() : nullptr;
        if (user && user->location()) {
            location->coordinates = user->location()->coordinates;
            location->place = user->location()->place;
            location->zip = user->location()->zip;
        }
        info.UserLocation = std::move(location);
    }
    m_sending = true;
    EditingInfo_Changed();
    bool accepted = false;
    bool send = true;
    // A location sent before whose answer never came goes out again only
    // when the service does not have it; another one typed since is a new
    // change.
    if (!password && m_unsettledLocation.IsUnsettled()
        && (country != m_unsettledCountry || city != m_unsettledCity))
        m_unsettledLocation.Clear();
    if (!password && m_unsettledLocation.IsUnsettled()) {
        auto settling = SettleLocation(false);
        accepted = co_await settling;
        if (!self)
            co_return;
        send = !accepted && !m_unsettledLocation.IsUnsettled();
    }
    if (send) {
        auto sending = Send(std::move(fields));
        const Sent sent = co_await sending;
        if (!self)
            co_return;
        accepted = sent == Sent::Accepted;
        if (sent == Sent::Lost && password) {
            // No record tells whether a password was changed: the user checks
            // by signing in with it, and nothing is sent again unasked.
            ShowMessage::ShowErrorMessage(AppResources::password_change_may_have_arrived());
        } else if (sent == Sent::Lost) {
            // The service may hold the location: the user's record tells.
            const auto client = std::dynamic_pointer_cast<const Merovant>(IRequestSession::Current());
            const std::shared_ptr<User> user = client ? client->GetCurrentUser() : nullptr;
            m_unsettledCountry = country;
            m_unsettledCity = city;
            m_unsettledLocation.Left([userId = user ? user->id() : QString(), country, city] {
                return LocationHolds(userId, country, city);
            });
            auto settling = SettleLocation(true);
            accepted = co_await settling;
            if (!self)
                co_return;
        }
    }
    m_sending = false;
    EditingInfo_Changed();
    if (!accepted)
        co_return;
    emit InfoOnChancged(info);
    Close();
}

} // namespace Quorbel
