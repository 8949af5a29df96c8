#include "shell/runtime/ActionManager.h"

#include <stdexcept>

namespace Quorbel::ActionSystem {

void ActionManager::PerformAction(const QString& action, const QVariantList& actionParams)
{
    if (!m_actionExecuter)
        throw std::logic_error("ActionManager: no executer set");
    m_actionExecuter->PerformAction(action, actionParams);
    AddAction(action, actionParams);
}

void ActionManager::AddAction(const QString& action, const QVariantList& actionParams)
{
    executedMethods.push_back({action, actionParams});
}

} // namespace Quorbel::ActionSystem
