/*
 * Forwards command calls to stored callables. Execute does not consult the test, so a caller that
 * cares must ask CanExecute first.
 */
#pragma once

#include "foundation/helpers/ICommand.h"

#include <functional>
#include <stdexcept>

namespace Quorbel {

// A command over an action and an optional test; the parameter is ignored.
class RelayCommand : public ICommand {
public:
    explicit RelayCommand(std::function<void()> execute, std::function<bool()> canExecute = nullptr,
                          QObject* parent = nullptr)
        : ICommand(parent), m_execute(std::move(execute)), m_canExecute(std::move(canExecute))
    {
        // The member is tested because the argument has been moved from. Execute relies on this
        // and calls m_execute unchecked.
        if (!m_execute)
            throw std::invalid_argument("Value cannot be null. (Parameter 'execute')");
    }

    bool CanExecute(const QVariant&) const override { return !m_canExecute || m_canExecute(); }
    void Execute(const QVariant&) override { m_execute(); }

private:
    std::function<void()> m_execute;
    std::function<bool()> m_canExecute;
};

} // namespace Quorbel
