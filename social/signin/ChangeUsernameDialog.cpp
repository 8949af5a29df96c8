/*
 * Asks the user for a new name and changes it in two requests: one that checks whether the name is
 * free, and, if it is, a second that updates the user. A click or the Enter key leads through a
 * local length test into CheckUserName, which awaits ChangeName only for a free name. Both are
 * coroutines that may outlive the dialog, so CheckUserName watches it through a QPointer and
 * ChangeName works on a copy of the name.
 */
#include "social/signin/ChangeUsernameDialog.h"

#include "api/answers/Responce.h"
#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "api/users/User.h"
#include "core/async/FireAndForget.h"
#include "shell/popups/ShowMessage.h"
#include "social/outside/BusyRing.h"
#include "social/signin/FormColumn.h"
#include "social/signin/LoginPage.h"
#include "social/signin/Suggestion.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>


namespace Quorbel::Social {

ChangeUsernameDialog::ChangeUsernameDialog()
    : EditUsernameTextBox(new QLineEdit(Content()))
    , DoneButton(new QPushButton(AppResources::btn_change_username(), Content()))
    , availableInfo(FormMessage())
    , ProgressRing(new BusyRing)
{
    setObjectName(QStringLiteral("ChangeDialogPopup"));
    Content()->setStyleSheet(QStringLiteral("background: #1c1c22;"));
    EditUsernameTextBox->setObjectName(QStringLiteral("EditUsernameTextBox"));
    EditUsernameTextBox->setMinimumHeight(36);
    DoneButton->setMinimumHeight(36);
    ProgressRing->setVisible(false);
    // availableInfo and ProgressRing were created without a parent. Adding them to the layout
    // installed on Content() gives them one, and with it an owner.
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(EditUsernameTextBox);
    layout->addWidget(availableInfo);
    layout->addWidget(ProgressRing, 0, Qt::AlignHCenter);
    layout->addWidget(DoneButton);
    SetPopupSize(QSize(400, 220));
    connect(DoneButton, &QPushButton::clicked, this, &ChangeUsernameDialog::NameSettingChangeDone_Click);
    EditUsernameTextBox->setAccessibleName(AppResources::profile_txt_login());
    // Enter goes through the button's click, so both ways of confirming run the same length test.
    connect(EditUsernameTextBox, &QLineEdit::returnPressed, DoneButton, &QPushButton::click);
}

// Both tests are needed: three spaces are long enough but blank, while "ab" is not blank but has
// only 2 characters. "abc" passes both.
void ChangeUsernameDialog::NameSettingChangeDone_Click()
{
    const QString name = EditUsernameTextBox->text();
    if (name.trimmed().isEmpty() || name.size() < 3) {
        ShowMessage::ShowPopup(AppResources::username_must_be());
        return;
    }
    FireAndForget(CheckUserName());
}

QCoro::Task<void> ChangeUsernameDialog::CheckUserName()
{
    const QPointer<ChangeUsernameDialog> alive(this);
    // ChangeName later reads the name from this member and not from the text field, so typing
    // during the check does not alter what is sent. "AnnaB" is checked as "annab".
    currentUsername = EditUsernameTextBox->text().toLower();
    ProgressRing->setVisible(true);
    try {
        RequestController check(&QuorbelRequestUrlConstructor::GetCheckUserameUrl, BaseRequestController::Type::Post);
        check.PostParam = RequestParameters{{QStringLiteral("username"), currentUsername}};
        auto sending = check.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<Suggestion> handler(answer);
        // The dialog may have been destroyed during the wait; from here on members and widgets are
        // touched only while alive is set.
        if (!alive)
            co_return;
        if (handler.Error() || !handler.Result()) {
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
        } else if (handler.Result()->Exists) {
            // The names alone would not say why the name was not changed.
            const QStringList& variants = handler.Result()->Variants;
            QString said = AppResources::profile_suggestion_exists_text();
            if (!variants.isEmpty())
                said += QLatin1Char('\n') + AppResources::profile_suggestion_available() + QLatin1Char(' ')
                        + variants.join(QStringLiteral(", "));
            availableInfo->setText(said);
            availableInfo->setVisible(true);
        } else {
            auto changing = ChangeName();
            // The order in this condition matters: alive is read after ChangeName has finished, so
            // it also covers a dialog that went away during the second request. On false nothing
            // is shown here, as ChangeName has already reported the refusal. IsChanged is set
            // before Close, so code that runs on closing can read it.
            if (co_await changing && alive) {
                IsChanged = true;
                ShowMessage::ShowPopup(AppResources::gen_success());
                Close();
            }
        }
    } catch (...) {
        // ChangeName catches nothing itself, so its exceptions arrive here too.
        if (alive)
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
    if (alive)
        ProgressRing->setVisible(false);
}

QCoro::Task<bool> ChangeUsernameDialog::ChangeName()
{
    // The dialog may be closed while the request runs: the name is its own copy.
    const QString name = currentUsername;
    RequestController update(&QuorbelRequestUrlConstructor::GetUpdateUserUrl, BaseRequestController::Type::Post);
    update.PostParam = RequestParameters{{QStringLiteral("username"), name}};
    auto sending = update.DoRequestAsync();
    const HttpAnswer answer = co_await sending;
    const ResponceHandler<Quorbel::Responce> handler(answer);
    if (handler.Error() || !handler.Result()) {
        ShowMessage::ShowErrorMessage(FailureText::Of(handler));
        co_return false;
    }
    // The service has accepted the name by now. Without a client or a current user there is just
    // no local record to update, and the result is still true.
    if (const std::shared_ptr<Merovant> client = LoginPage::Client(); client && client->GetCurrentUser()) {
        const std::shared_ptr<User> user = client->GetCurrentUser();
        user->set_username(name);
        user->set_username_changed(true);
        auto saving = client->SaveUserDataAsync(user);
        // The save is not awaited: true means that the service took the name, not that the record
        // has been stored.
        FireAndForget(std::move(saving));
    }
    co_return true;
}

} // namespace Quorbel::Social
