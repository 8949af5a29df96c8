/*
 * Asks the exit question and reports the answer in two ways: through a task that completes as soon
 * as a button or Close settles it, and through Answered, emitted when the popup has closed. The
 * first TrySetResult decides, so each button handler sets its answer before calling Close, which
 * would otherwise settle it as false.
 */
#include "shell/popups/ExitAppPopup.h"

#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

namespace {

QString Text(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(fallback));
}

} // namespace

bool ExitAppPopup::IsExitAppPopupOpened = false;

ExitAppPopup::ExitAppPopup()
{
    auto* layout = new QVBoxLayout(Content());
    gTitle = new QLabel(Text("gen_exit_app", "Do you want to exit the app?"), Content());
    gTitle->setWordWrap(true);
    layout->addWidget(gTitle);
    auto* buttons = new QHBoxLayout;
    btnCancel = new QPushButton(Text("gen_cancel", "Cancel"), Content());
    btnConfirm = new QPushButton(Text("gen_confirm", "Confirm"), Content());
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnConfirm);
    layout->addLayout(buttons);
    Content()->setMinimumSize(360, 140);
    connect(btnCancel, &QPushButton::clicked, this, &ExitAppPopup::btnCancel_Click);
    connect(btnConfirm, &QPushButton::clicked, this, &ExitAppPopup::btnConfirm_Click);
    // Answered once the popup has really gone.
    connect(this, &PopupControlAppModel::Closed, this, [this] {
        if (!m_answered) {
            m_answered = true;
            emit Answered(m_answer);
        }
    });
}

QCoro::Task<bool> ExitAppPopup::Show(BackKeyPressedEventArgs& e)
{
    e.Handled = true;
    if (IsExitAppPopupOpened) {
        IsExitAppPopupOpened = false;
        co_return false;
    }
    auto* popup = new ExitAppPopup;
    // The task comes from a copy that shares its result with the popup's member, so the popup
    // itself is not touched after the wait.
    const TaskCompletionSource<bool> answer = popup->taskCompletionSource;
    popup->ShowOnRoot();
    IsExitAppPopupOpened = true;
    auto task = answer.Task();
    co_return co_await task;
}

void ExitAppPopup::Show(BackKeyPressedEventArgs& e, std::function<void(bool)> answered)
{
    e.Handled = true;
    if (IsExitAppPopupOpened) {
        IsExitAppPopupOpened = false;
        answered(false);
        return;
    }
    auto* popup = new ExitAppPopup;
    // Connected before the popup shows, so no answer can come ahead of its listener.
    connect(popup, &ExitAppPopup::Answered, popup, std::move(answered));
    popup->ShowOnRoot();
    IsExitAppPopupOpened = true;
}

void ExitAppPopup::btnConfirm_Click()
{
    emit onChanged(this, true);
    // If an onChanged handler has already closed the popup, false is settled and TrySetResult
    // fails; m_answer then stays false, and Answered agrees with the task.
    if (taskCompletionSource.TrySetResult(true))
        m_answer = true;
    Close();
}

void ExitAppPopup::btnCancel_Click()
{
    emit onChanged(this, false);
    taskCompletionSource.TrySetResult(false);
    Close();
}

void ExitAppPopup::Close(OnCloseEventArgs args)
{
    IsExitAppPopupOpened = false;
    PopupControlAppModel::Close(args);
    // Has no effect after a button has answered; closed in another way, the task gets false
    // instead of waiting forever.
    taskCompletionSource.TrySetResult(false);
}

} // namespace Quorbel
