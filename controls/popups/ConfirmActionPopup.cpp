/*
 * Shows a yes/no question and turns whichever way the user leaves it into one bool that a
 * coroutine can await. The static calls build a popup and pass it to ShowAndWait, which starts
 * listening for Answered before it shows the popup. The buttons, Close and the destructor all
 * report through Complete, where the first report wins. The popup deletes itself after closing, so
 * callers of the static calls keep only the bool.
 */
#include "controls/popups/ConfirmActionPopup.h"

#include "core/async/NextSignal.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel {

// The caption order differs between the two constructors: cancel comes before confirm here, but
// after it in the one with a message. All are plain strings, so a swap compiles and exchanges the
// buttons' captions.
ConfirmActionPopup::ConfirmActionPopup(const QString& titleText, const QString& cancelText,
                                       const QString& confirmText)
    : ConfirmActionPopup(titleText, QString(), confirmText, cancelText)
{
}

ConfirmActionPopup::ConfirmActionPopup(const QString& titleText, const QString& messageText,
                                       const QString& confirmText, const QString& cancelText)
    : TitleText(titleText), MessageText(messageText), CancelText(cancelText), ConfirmText(confirmText),
      gTitle(new QLabel(titleText)), gMessage(new QLabel(messageText)), btnCancel(new QPushButton(cancelText)),
      btnConfirm(new QPushButton(confirmText))
{
    Build();
}

ConfirmActionPopup::~ConfirmActionPopup()
{
    // A popup that goes with its window still answers its caller.
    Complete(false);
}

void ConfirmActionPopup::Build()
{
    setObjectName(QStringLiteral("ConfirmActionPopup"));
    // Questions may name a user, a collection or a comment: text, never markup.
    gTitle->setTextFormat(Qt::PlainText);
    gMessage->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(Content());
    layout->setContentsMargins(24, 20, 24, 16);
    gTitle->setWordWrap(true);
    gMessage->setWordWrap(true);
    QFont titleFont = gTitle->font();
    titleFont.setBold(true);
    gTitle->setFont(titleFont);
    layout->addWidget(gTitle);
    layout->addWidget(gMessage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnConfirm);
    layout->addLayout(buttons);
    gTitle->setVisible(!TitleText.isEmpty());
    gMessage->setVisible(!MessageText.isEmpty());
    // With no cancel caption the popup is a notice with a single button, the way
    // FolderProblemNotice uses it.
    if (CancelText.isEmpty())
        btnCancel->setVisible(false);
    Content()->setMinimumWidth(320);

    connect(btnConfirm, &QPushButton::clicked, this, [this] {
        emit onChanged(true);
        // Complete has to come before Close, because Close settles a question that is still open
        // as false.
        Complete(true);
        Close();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        emit onChanged(false);
        Complete(false);
        Close();
    });
}

void ConfirmActionPopup::Close(OnCloseEventArgs args)
{
    PopupControl::Close(args);
    Complete(false);
}

void ConfirmActionPopup::Complete(bool value)
{
    if (m_answer)
        return;
    m_answer = value;
    emit Answered(value);
}

QCoro::Task<bool> ConfirmActionPopup::Show(QString titleText, QString confirmText, QString cancelText)
{
    // Only the exact text "Cancel" is translated; it also stays as the fallback when the lookup
    // finds no string.
    if (cancelText == QLatin1String("Cancel"))
        cancelText = AppResources::GetString(QStringLiteral("gen_cancel")).value_or(cancelText);
    return ShowAndWait(new ConfirmActionPopup(titleText, cancelText, confirmText));
}

QCoro::Task<bool> ConfirmActionPopup::Show(QString titleText, QString messageText, QString confirmText,
                                           QString cancelText)
{
    return ShowAndWait(new ConfirmActionPopup(titleText, messageText, confirmText, cancelText));
}

QCoro::Task<bool> ConfirmActionPopup::AskToDiscardChanges()
{
    return Show(AppResources::dialog_discard_changes(), QString(), AppResources::gen_discard(), AppResources::gen_no());
}

QCoro::Task<bool> ConfirmActionPopup::ShowAndWait(ConfirmActionPopup* popup)
{
    // The answer may come while the popup is still being shown, and from its
    // destructor when it goes with its window.
    auto answered = NextSignal(popup, &ConfirmActionPopup::Answered);
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
    // A wait that ends without a value counts as a no.
    co_return (co_await answered).value_or(false);
}

} // namespace Quorbel
