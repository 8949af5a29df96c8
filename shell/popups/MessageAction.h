#pragma once

#include <QString>

#include <functional>

namespace Quorbel {

// A button of a lasting message: pressing it closes the message and then
// runs Act. Icon is the freedesktop name of the icon beside its caption.
struct MessageAction {
    QString Caption;
    QString Icon;
    std::function<void()> Act;
};

} // namespace Quorbel
