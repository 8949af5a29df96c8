/*
 * Sends a user name or e-mail address to the service to request a password reset and shows the
 * outcome in a message. The button and the Enter key both start ResetPass, which lets one request
 * run at a time and closes the popup on success. The popup's size is worked out anew by SizeIn
 * whenever the visible bounds change.
 */
#include "social/signin/ForgetPasswordPopup.h"

#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"
#include "shell/widgets/ThemeIcon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Social {

ForgetPasswordPopup::ForgetPasswordPopup()
    : UsernameOrEmailTextBox(new QLineEdit(Content())), ResetButton(new QPushButton(Content()))
{
    setObjectName(QStringLiteral("ResetPassPopUp"));
    Content()->setStyleSheet(QStringLiteral("background: #1c1c22;"));
    UsernameOrEmailTextBox->setObjectName(QStringLiteral("UsernameOrEmailTextBox"));
    UsernameOrEmailTextBox->setMinimumHeight(36);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    ThemeIcon::Dress(*ResetButton, QStringLiteral("document-send"));
    ResetButton->setText(AppResources::profile_title_reset_password());
    ResetButton->setMinimumHeight(36);
    auto* title = new QLabel(AppResources::profile_title_reset_password(), Content());
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));
    auto* explanation = new QLabel(AppResources::txt_reset_password(), Content());
    explanation->setWordWrap(true);
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(title);
    layout->addWidget(explanation);
    layout->addWidget(UsernameOrEmailTextBox);
    layout->addStretch();
    layout->addWidget(ResetButton);
    // ResetPass returns a task, which a signal cannot take over, so it is handed to FireAndForget.
    connect(ResetButton, &QPushButton::clicked, this, [this] { FireAndForget(ResetPass()); });
    UsernameOrEmailTextBox->setAccessibleName(AppResources::profile_txt_email_hint());
    // QPushButton::click does nothing on a disabled button, so Enter is blocked as well while a
    // request runs.
    connect(UsernameOrEmailTextBox, &QLineEdit::returnPressed, ResetButton, &QPushButton::click);
}

// A window of 400 × 300 gives 388 × 288; one of 1000 × 800 is capped at 480 × 330. The final
// expandedTo keeps a tiny window from giving negative sizes: 10 × 10 would come to -2 × -2 and
// becomes 0 × 0.
QSize ForgetPasswordPopup::SizeIn(QSize window)
{
    return QSize(window.width() - 12, window.height() - 12).boundedTo(LargestSize).expandedTo(QSize(0, 0));
}

void ForgetPasswordPopup::PopupControl_VisibleBoundsChanged()
{
    // The size is set first, so that it is already in place when the base class handles the
    // change.
    SetPopupSize(SizeIn(size()));
    PopupControl::PopupControl_VisibleBoundsChanged();
}

QCoro::Task<void> ForgetPasswordPopup::ResetPass()
{
    const QString user = UsernameOrEmailTextBox->text();
    if (user.trimmed().isEmpty()) {
        ShowMessage::ShowErrorMessage(AppResources::error_empty_email());
        co_return;
    }
    // ResetPass is public and can be called without the button, so the disabled button alone would
    // not stop a second request. Nothing suspends between this test and setting the flag, so two
    // calls on the UI thread cannot both pass.
    if (m_sending)
        co_return;
    const QPointer<ForgetPasswordPopup> alive(this);
    m_sending = true;
    ResetButton->setEnabled(false);
    try {
        RequestController controller(&QuorbelRequestUrlConstructor::GetResetUrl, BaseRequestController::Type::Post);
        controller.PostParam = RequestParameters{{QStringLiteral("user"), user}};
        auto sending = controller.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<Quorbel::Responce> handler(answer);
        // The popup may have been destroyed during the request; then neither a message is shown
        // nor a member touched.
        if (!alive)
            co_return;
        if (!handler.Error() && handler.Result()) {
            // An accepted reset whose answer says nothing still says that it went.
            const QString said = handler.Result()->message();
            ShowMessage::ShowPopup(said.trimmed().isEmpty() ? AppResources::gen_success() : said);
            Close();
        } else {
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
        }
    } catch (...) {
        if (alive)
            ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
    // Asked again because the popup may also be gone after an exception or after Close. If it is
    // still there, the flag and the button are reset together, which allows another try after a
    // failure.
    if (!alive)
        co_return;
    m_sending = false;
    ResetButton->setEnabled(true);
}

} // namespace Quorbel::Social
