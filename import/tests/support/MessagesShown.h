#pragma once

#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QStringList>
#include <QWidget>

namespace Quorbel::Testing {

// The texts of the message popups on the window.
inline QStringList MessagesShown(const QWidget& window)
{
    QStringList texts;
    for (const MessagePopup* message : window.findChildren<MessagePopup*>())
        texts << message->Text();
    return texts;
}

// Closes every message popup on the window and waits until they are gone.
inline void DismissMessages(QWidget& window)
{
    for (MessagePopup* message : window.findChildren<MessagePopup*>())
        message->Close();
    PumpShellUntil([&] { return window.findChildren<MessagePopup*>().isEmpty(); });
}

} // namespace Quorbel::Testing
