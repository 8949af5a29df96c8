/*
 * Passes the caller's parameter on to two stored callables, and both may be empty. Without a test
 * CanExecute answers true.
 */
#pragma once

#include "foundation/helpers/ICommand.h"

#include <functional>

namespace Quorbel {

// A command over an action and a test that both take the parameter.
class RelayCommands : public ICommand {
public:
    explicit RelayCommands(std::function<void(const QVariant&)> execute,
                           std::function<bool(const QVariant&)> canExecute = nullptr, QObject* parent = nullptr)
        : ICommand(parent), _execute(std::move(execute)), _canExecute(std::move(canExecute))
    {
    }

    bool CanExecute(const QVariant& parameter) const override { return !_canExecute || _canExecute(parameter); }
    void Execute(const QVariant& parameter) override
    {
        // An empty action makes Execute do nothing; the constructor accepts one, whereas
        // RelayCommand throws.
        if (_execute)
            _execute(parameter);
    }

private:
    std::function<void(const QVariant&)> _execute;
    std::function<bool(const QVariant&)> _canExecute;
};

} // namespace Quorbel
