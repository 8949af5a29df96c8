#pragma once

#include <QString>

namespace Quorbel {

class MessagePopup;

// The messages of the program's window, one on screen at a time: a message
// asked for while another shows waits for it to close, so two texts never lie
// over each other. A text already showing or waiting is not queued again.
// UI thread only.
class MessageQueue final {
public:
    MessageQueue() = delete;

    // The message with the text: shown now when none shows, else waiting.
    // Fails (an exception) before the application model has a window.
    static MessagePopup* Add(const QString& text);
    // The message on screen, if any, and how many wait behind it.
    static MessagePopup* Shown();
    static int Waiting();
};

} // namespace Quorbel
