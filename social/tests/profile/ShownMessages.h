#pragma once

#include "core/tests/async/AsyncTestSupport.h"
#include "shell/popups/MessagePopup.h"

#include <QStringList>
#include <QWidget>

namespace Quorbel::Testing {

// The texts of the message boxes now shown in the program's window.
inline QStringList ShownMessages(const QWidget* window)
{
    QStringList texts;
    for (MessagePopup* const message : window->findChildren<MessagePopup*>())
        if (message->isVisible())
            texts << message->Text();
    return texts;
}

// Closes them all; true once none shows.
inline bool CloseShownMessages(const QWidget* window)
{
    for (MessagePopup* const message : window->findChildren<MessagePopup*>())
        message->Close();
    return PumpUntil([window] { return ShownMessages(window).isEmpty(); });
}

} // namespace Quorbel::Testing
