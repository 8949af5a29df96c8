/*
 * Hands texts to MessageQueue::Add so that a failed message never stops the caller: off the UI
 * thread, or when the queue throws a standard exception, the result is null instead of a popup.
 */
#include "shell/popups/ShowMessage.h"

#include "shell/popups/MessagePopup.h"
#include "shell/popups/MessageQueue.h"

#include "texts/AppResources.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

namespace Quorbel {

MessagePopup* ShowMessage::ShowPopup(const QString& message)
{
    try {
        // This way out is silent, unlike the exception below, which leaves a warning in the log.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            return nullptr;
        return MessageQueue::Add(message);
    } catch (const std::exception& e) {
        qWarning("quorbel: a message could not be shown: %s", e.what());
        return nullptr;
    }
}

MessagePopup* ShowMessage::ShowLasting(const QString& message, QList<MessageAction> actions)
{
    try {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            return nullptr;
        // The true keeps the message lasting even when the text is short and the action list is
        // empty.
        return MessageQueue::Add(message, std::move(actions), true);
    } catch (const std::exception& e) {
        qWarning("quorbel: a message could not be shown: %s", e.what());
        return nullptr;
    }
}

MessagePopup* ShowMessage::ShowNormalMessage(const QString& message)
{
    return ShowPopup(message);
}

MessagePopup* ShowMessage::ShowErrorMessage(const QString& message)
{
    // A null QString counts as empty too.
    return ShowPopup(message.isEmpty() ? NetworkErrorText() : message);
}

MessagePopup* ShowMessage::ShowErrorMessage()
{
    return ShowPopup(NetworkErrorText());
}

QString ShowMessage::NetworkErrorText()
{
    // The English text is used only when the lookup yields no value.
    return AppResources::GetString(QStringLiteral("error_message_network"))
        .value_or(QStringLiteral("A network error occurred"));
}

} // namespace Quorbel
