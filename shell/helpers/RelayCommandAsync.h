#pragma once

#include "foundation/helpers/ICommand.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quorbel {

// A command over an asynchronous action. It cannot run again while its last
// run is under way, nor after a run that failed; when a run ends it announces
// CanExecuteChanged.
class RelayCommandAsync : public ICommand {
public:
    enum class RunState { Running, Completed, Failed };

    explicit RelayCommandAsync(std::function<QCoro::Task<void>()> execute, std::function<bool()> canExecute = nullptr,
                               QObject* parent = nullptr);

    bool CanExecute(const QVariant& parameter) const override;
    // Starts the action and returns at its first wait.
    void Execute(const QVariant& parameter) override;

    // The state of the last run; nothing before the first.
    std::optional<RunState> LastRun() const;

private:
    QCoro::Task<void> Run(std::shared_ptr<RunState> state);

    std::function<QCoro::Task<void>()> m_execute;
    std::shared_ptr<RunState> m_executeReturnTask;
    std::vector<QCoro::Task<void>> m_runs; // kept alive until they end
    std::function<bool()> m_canExecute;
};

} // namespace Quorbel
