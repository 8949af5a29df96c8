#pragma once

#include <QString>

#include <functional>

namespace Quorbel {

// A button of a lasting message: pressing it closes the message and then
// runs Act.
struct MessageAction {
    QString Caption;
    std::function<void()> Act;
};

} // namespace Quorbel
