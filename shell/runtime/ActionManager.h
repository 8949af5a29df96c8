#pragma once

#include "shell/runtime/IActionExecuter.h"

#include <vector>

namespace Quorbel::ActionSystem {

// An action performed, with its arguments.
struct Method {
    QString Action;
    QVariantList ParamsObjects;
};

// Performs actions through an executer and keeps, oldest first, every one
// that was performed without failure.
class ActionManager final : public IActionExecuter {
public:
    ActionManager() = default;

    IActionExecuter* ActionExecuter() const { return m_actionExecuter; }
    void SetActionExecuter(IActionExecuter* executer) { m_actionExecuter = executer; }

    // Fails with std::logic_error while no executer is set.
    void PerformAction(const QString& action, const QVariantList& actionParams) override;

    const std::vector<Method>& ExecutedMethods() const { return executedMethods; }

private:
    void AddAction(const QString& action, const QVariantList& actionParams);

    IActionExecuter* m_actionExecuter = nullptr;
    std::vector<Method> executedMethods;
};

} // namespace Quorbel::ActionSystem
