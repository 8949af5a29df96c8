#pragma once

#include "shell/popups/MessageAction.h"

#include <QList>
#include <QString>

namespace Quorbel {

class MessagePopup;

// Messages to the user, each in its own box: a short one closes by itself,
// a long one, or one that offers the user something to do, stays until the
// user dismisses it (MessagePopup). One of each kind shows at a time: the
// others wait their turn (MessageQueue). UI thread only.
class ShowMessage final {
public:
    ShowMessage() = delete;

    // Shows the box, or queues it behind the one on screen, and returns at
    // once; a failure shows nothing and is not passed on (the box is
    // answered for testing, null then).
    static MessagePopup* ShowPopup(const QString& message);
    static MessagePopup* ShowNormalMessage(const QString& message);
    // A lasting message with the buttons of actions beside its Close.
    static MessagePopup* ShowLasting(const QString& message, QList<MessageAction> actions = {});
    // An empty or absent text shows the network-error text.
    static MessagePopup* ShowErrorMessage(const QString& message);
    static MessagePopup* ShowErrorMessage();

    // "error_message_network" in the current language, or the English text.
    static QString NetworkErrorText();
};

} // namespace Quorbel
