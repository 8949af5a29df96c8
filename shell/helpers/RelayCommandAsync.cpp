#include "shell/helpers/RelayCommandAsync.h"

#include <QPointer>
#include <QtDebug>

#include <stdexcept>

namespace Quorbel {

RelayCommandAsync::RelayCommandAsync(std::function<QCoro::Task<void>()> execute, std::function<bool()> canExecute,
                                     QObject* parent)
    : ICommand(parent), m_execute(std::move(execute)), m_canExecute(std::move(canExecute))
{
    if (!m_execute)
        throw std::invalid_argument("Value cannot be null. (Parameter 'execute')");
}

bool RelayCommandAsync::CanExecute(const QVariant&) const
{
    if (m_executeReturnTask && *m_executeReturnTask != RunState::Completed)
        return false;
    return !m_canExecute || m_canExecute();
}

std::optional<RelayCommandAsync::RunState> RelayCommandAsync::LastRun() const
{
    if (!m_executeReturnTask)
        return std::nullopt;
    return *m_executeReturnTask;
}

void RelayCommandAsync::Execute(const QVariant&)
{
    m_executeReturnTask = std::make_shared<RunState>(RunState::Running);
    std::erase_if(m_runs, [](const QCoro::Task<void>& run) { return run.isReady(); });
    m_runs.push_back(Run(m_executeReturnTask));
}

QCoro::Task<void> RelayCommandAsync::Run(std::shared_ptr<RunState> state)
{
    const QPointer<RelayCommandAsync> self(this);
    try {
        auto running = m_execute();
        co_await running;
        *state = RunState::Completed;
    } catch (const std::exception& error) {
        *state = RunState::Failed;
        qWarning() << "Command failed:" << error.what();
    }
    if (self)
        self->RaiseCanExecuteChanged();
}

} // namespace Quorbel
