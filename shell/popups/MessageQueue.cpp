#include "shell/popups/MessageQueue.h"

#include "shell/popups/MessagePopup.h"

#include "shell/window/AppModel.h"
#include "shell/popups/ShowMessage.h"

#include "api/actions/ActionMessages.h"

#include <QList>
#include <QPointer>

#include <stdexcept>

namespace Quorbel {

namespace {

// The web client's failures and notices queue here like every other message;
// wherever this queue is linked in, it presents them.
const bool clientMessagesQueueHere = [] {
    ActionMessages::SetPresenter([](const QString& text) { ShowMessage::ShowErrorMessage(text); },
                                 [](const QString& text) { ShowMessage::ShowPopup(text); });
    return true;
}();

struct Queue {
    // The window the messages belong to; another window (a new launch)
    // starts with none.
    QPointer<QWidget> window;
    QPointer<MessagePopup> shown;
    QList<QPointer<MessagePopup>> waiting;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

bool IsOnScreen(const MessagePopup* popup) { return popup && popup->IsOpen(); }

void ShowNext()
{
    Queue& queue = TheQueue();
    if (IsOnScreen(queue.shown))
        return;
    queue.shown = nullptr;
    while (!queue.waiting.isEmpty()) {
        const QPointer<MessagePopup> next = queue.waiting.takeFirst();
        if (!next)
            continue;
        try {
            next->ShowAndStartTimer();
        } catch (const std::exception& e) {
            qWarning("quorbel: a message could not be shown: %s", e.what());
            next->deleteLater();
            continue;
        }
        queue.shown = next;
        return;
    }
}

} // namespace

MessagePopup* MessageQueue::Add(const QString& text)
{
    QWidget* const window = AppModel::CurrentModel().Window();
    if (!window)
        throw std::logic_error("the program has no window yet");
    Queue& queue = TheQueue();
    if (queue.window != window) {
        for (const QPointer<MessagePopup>& left : std::as_const(queue.waiting))
            if (left)
                left->deleteLater();
        queue = Queue{window, nullptr, {}};
    }
    queue.waiting.removeIf([](const QPointer<MessagePopup>& waiting) { return waiting.isNull(); });
    // The same words twice in a row say nothing new.
    if (IsOnScreen(queue.shown) && !queue.shown->IsClosing() && queue.shown->Text() == text)
        return queue.shown;
    for (const QPointer<MessagePopup>& waiting : std::as_const(queue.waiting))
        if (waiting->Text() == text)
            return waiting;

    auto* const popup = new MessagePopup(text, window);
    // The next one shows once this one has left the screen, by its timer, a
    // click or a close from the program.
    QObject::connect(popup, &MessagePopup::Closed, popup, [] { ShowNext(); });
    queue.waiting.append(popup);
    ShowNext();
    return popup;
}

MessagePopup* MessageQueue::Shown()
{
    const Queue& queue = TheQueue();
    return IsOnScreen(queue.shown) ? queue.shown.data() : nullptr;
}

int MessageQueue::Waiting()
{
    int count = 0;
    for (const QPointer<MessagePopup>& waiting : std::as_const(TheQueue().waiting))
        count += waiting ? 1 : 0;
    return count;
}

} // namespace Quorbel
