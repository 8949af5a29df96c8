#pragma once

#include <QString>

namespace Quorbel {

class MessagePopup;

// Short messages to the user, each in its own box that closes by itself.
// One shows at a time: the others wait their turn (MessageQueue). UI thread
// only.
class ShowMessage final {
public:
    ShowMessage() = delete;

    // Shows the box, or queues it behind the one on screen, and returns at
    // once; a failure shows nothing and is not passed on (the box is
    // answered for testing, null then).
    static MessagePopup* ShowPopup(const QString& message);
    static MessagePopup* ShowNormalMessage(const QString& message);
    // An empty or absent text shows the network-error text.
    static MessagePopup* ShowErrorMessage(const QString& message);
    static MessagePopup* ShowErrorMessage();

    // "error_message_network" in the current language, or the English text.
    static QString NetworkErrorText();
};

} // namespace Quorbel
