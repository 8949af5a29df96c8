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

// The messages of one kind: the one on screen and those waiting behind it.
struct Lane {
    QPointer<MessagePopup> shown;
    QList<QPointer<MessagePopup>> waiting;
};

struct Queue {
    // The window the messages belong to; another window (a new launch)
    // starts with none.
    QPointer<QWidget> window;
    // Short messages over the middle, lasting ones at the foot: a lasting
    // message waiting for the user holds back no short one.
    Lane brief;
    Lane lasting;
};

Queue& TheQueue()
{
    static Queue queue;
    return queue;
}

Lane& LaneOf(bool lasting) { return lasting ? TheQueue().lasting : TheQueue().brief; }

bool IsOnScreen(const MessagePopup* popup) { return popup && popup->IsOpen(); }

void ShowNext(Lane& lane)
{
    if (IsOnScreen(lane.shown))
        return;
    lane.shown = nullptr;
    while (!lane.waiting.isEmpty()) {
        const QPointer<MessagePopup> next = lane.waiting.takeFirst();
        if (!next)
            continue;
        try {
            next->ShowAndStartTimer();
        } catch (const std::exception& e) {
            qWarning("quorbel: a message could not be shown: %s", e.what());
            next->deleteLater();
            continue;
        }
        lane.shown = next;
        return;
    }
}

} // namespace

MessagePopup* MessageQueue::Add(const QString& text, QList<MessagePopup::Action> actions, bool askedToLast)
{
    QWidget* const window = AppModel::CurrentModel().Window();
    if (!window)
        throw std::logic_error("the program has no window yet");
    Queue& queue = TheQueue();
    if (queue.window != window) {
        for (Lane* lane : {&queue.brief, &queue.lasting})
            for (const QPointer<MessagePopup>& left : std::as_const(lane->waiting))
                if (left)
                    left->deleteLater();
        queue = Queue{window, {}, {}};
    }
    const bool lasting = askedToLast || !actions.isEmpty() || MessagePopup::IsLong(text);
    Lane& lane = LaneOf(lasting);
    lane.waiting.removeIf([](const QPointer<MessagePopup>& waiting) { return waiting.isNull(); });
    // The same words twice in a row say nothing new.
    if (IsOnScreen(lane.shown) && !lane.shown->IsClosing() && lane.shown->Text() == text)
        return lane.shown;
    for (const QPointer<MessagePopup>& waiting : std::as_const(lane.waiting))
        if (waiting->Text() == text)
            return waiting;

    auto* const popup = new MessagePopup(text, window, std::move(actions), lasting);
    // The next one shows once this one has left the screen, by its timer, a
    // click or a close from the program.
    QObject::connect(popup, &MessagePopup::Closed, popup, [lasting] { ShowNext(LaneOf(lasting)); });
    lane.waiting.append(popup);
    ShowNext(lane);
    return popup;
}

MessagePopup* MessageQueue::Shown()
{
    const Lane& lane = TheQueue().brief;
    return IsOnScreen(lane.shown) ? lane.shown.data() : nullptr;
}

MessagePopup* MessageQueue::ShownLasting()
{
    const Lane& lane = TheQueue().lasting;
    return IsOnScreen(lane.shown) ? lane.shown.data() : nullptr;
}

int MessageQueue::Waiting()
{
    int count = 0;
    for (const Lane* lane : {&TheQueue().brief, &TheQueue().lasting})
        for (const QPointer<MessagePopup>& waiting : std::as_const(lane->waiting))
            count += waiting ? 1 : 0;
    return count;
}

} // namespace Quorbel
