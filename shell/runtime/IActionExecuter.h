#pragma once

#include <QString>
#include <QVariantList>

namespace Quorbel::ActionSystem {

// Performs an action named by text with its arguments.
class IActionExecuter {
public:
    virtual ~IActionExecuter() = default;
    virtual void PerformAction(const QString& action, const QVariantList& actionParams) = 0;
};

} // namespace Quorbel::ActionSystem
