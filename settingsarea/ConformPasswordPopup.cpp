/*
 * Takes a password, posts it together with the opposite of the user's present mature flag, and
 * flips the local flag only after an answer without error. The confirm button and Enter both lead
 * to SetContentMature, which runs as a coroutine and may outlive the popup. For that reason it
 * keeps its own references to client and user, and checks that the popup still exists before
 * touching a member after the wait.
 */
#include "settingsarea/ConformPasswordPopup.h"

#include "api/answers/FailureText.h"
#include "api/answers/ResponceHandler.h"
#include "api/client/Merovant.h"
#include "api/records/common/LocalizedText.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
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

ConformPasswordPopup::ConformPasswordPopup(std::shared_ptr<Merovant> client, QWidget* parent)
    : PopupControl(parent), m_client(std::move(client)), m_passBox(new QLineEdit(Content())),
      m_confirm(new QPushButton(AppResources::gen_confirm_action(), Content())),
      m_cancel(new QPushButton(LocalizedText("gen_cancel", "Cancel"), Content()))
{
    m_passBox->setObjectName(QStringLiteral("PassBox"));
    m_passBox->setEchoMode(QLineEdit::Password);
    m_passBox->setPlaceholderText(AppResources::gen_password());
    m_confirm->setObjectName(QStringLiteral("ConfirmPasswordBtn"));
    // The box starts empty and textChanged has not fired yet, so the disabled state has to be set
    // by hand.
    m_confirm->setEnabled(false);
    // Inside the popup's panel: what lies outside it is the dimmed window,
    // where a tap closes.
    auto* const rows = new QVBoxLayout(Content());
    rows->setContentsMargins(24, 20, 24, 16);
    rows->setSpacing(12);
    auto* const title = new QLabel(AppResources::mature_enter_password(), Content());
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    rows->addWidget(title);
    rows->addWidget(m_passBox);
    auto* const buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    rows->addLayout(buttons);
    SetPopupSize(QSize(400, 180));
    connect(m_passBox, &QLineEdit::textChanged, this, &ConformPasswordPopup::PassBox_OnKeyUp);
    connect(m_passBox, &QLineEdit::returnPressed, this, [this] {
        // Enter follows the same rule as the button: with nothing but blanks typed, it does
        // nothing.
        if (m_confirm->isEnabled())
            FireAndForget(SetContentMature());
    });
    connect(m_confirm, &QPushButton::clicked, this, [this] { FireAndForget(SetContentMature()); });
    connect(m_cancel, &QPushButton::clicked, this, &ConformPasswordPopup::Cancle_OnClick);
}

// Enter in the box bypasses the base handler, and the box's own returnPressed does the sending.
// With the focus elsewhere, Enter goes to the base class like other keys.
bool ConformPasswordPopup::CoreWindow_KeyDown(QKeyEvent* key)
{
    // Enter in the password box sends; it never closes the popup.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_passBox->hasFocus())
        return false;
    return PopupControl::CoreWindow_KeyDown(key);
}

void ConformPasswordPopup::PassBox_OnKeyUp() { m_confirm->setEnabled(!m_passBox->text().trimmed().isEmpty()); }

void ConformPasswordPopup::Cancle_OnClick()
{
    // Clearing fires textChanged, which disables the confirm button again, and leaves no typed
    // password in the box.
    m_passBox->clear();
    Close();
}

QCoro::Task<void> ConformPasswordPopup::SetContentMature()
{
    const QString password = m_passBox->text().trimmed();
    // The button's state already rules this out for clicks and Enter, but the method is public and
    // can be called directly.
    if (password.isEmpty()) {
        ShowMessage::ShowErrorMessage(LocalizedText("error_empty_password", "Your password cannot contain spaces."));
        co_return;
    }
    // The popup may be closed, and gone, before the answer comes: the answer
    // still changes the account, so what it needs afterwards is held here.
    const std::shared_ptr<Merovant> client = m_client;
    const std::shared_ptr<User> user = client ? client->GetCurrentUser() : nullptr;
    // Tested and set without a wait in between, so two calls cannot both get past this point.
    if (m_sending || !user)
        co_return;
    m_sending = true;
    const QPointer<ConformPasswordPopup> self(this);
    RequestController request(&QuorbelRequestUrlConstructor::GetUpdateUserUrl, BaseRequestController::Type::Post);
    RequestParameters fields;
    fields.Set(QStringLiteral("password_confirm"), password);
    // The field carries the wanted state, not the present one: a user whose flag is on sends "0".
    fields.Set(QStringLiteral("is_mature"), user->mature ? QStringLiteral("0") : QStringLiteral("1"));
    request.PostParam = std::move(fields);
    try {
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<Responce> handler(answer);
        if (handler.Error()) {
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
        } else {
            // Flipped through the held user, so the change is made and its saving started even
            // when the popup has gone.
            user->mature = !user->mature;
            client->StartSaveUserData(user);
            if (self) {
                m_passBox->clear();
                m_confirm->setEnabled(false);
                Close();
            }
        }
    } catch (const std::exception&) {
        ShowMessage::ShowPopup(FailureText::Of(std::current_exception()));
    }
    // Reached after success, a refused request and a caught exception alike, so a popup that is
    // still there can send again.
    if (self)
        m_sending = false;
}

} // namespace Quorbel
