#pragma once

#include "shell/popups/MessagePopup.h"

#include <QList>
#include <QString>

namespace Quorbel {

// The messages of the program's window, one short and one lasting message
// on screen at a time (the short over the middle, the lasting at the foot): a
// message asked for while another of its kind shows waits for it to close,
// so two texts never lie over each other. A text already showing or waiting
// is not queued again. UI thread only.
class MessageQueue final {
public:
    MessageQueue() = delete;

    // The message with the text: shown now when none of its kind shows, else
    // waiting. Asked for, with actions or a long text, it is a lasting message. Fails
    // (an exception) before the application model has a window.
    static MessagePopup* Add(const QString& text, QList<MessagePopup::Action> actions = {}, bool lasting = false);
    // The short and the lasting message on screen, if any, and how many of
    // both kinds wait.
    static MessagePopup* Shown();
    static MessagePopup* ShownLasting();
    static int Waiting();
};

} // namespace Quorbel
