#pragma once

#include "core/async/OperationCanceledException.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace Quorbel {

enum class TaskStatus { RanToCompletion, Faulted, Canceled };

// How one task ended: its value, its failure, or its cancellation (a task that
// ends with OperationCanceledException).
template<typename T = void>
class TaskOutcome {
public:
    static TaskOutcome FromError(std::exception_ptr error)
    {
        TaskOutcome outcome;
        outcome.m_error = error;
        outcome.m_status = IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted;
        return outcome;
    }

    template<typename U = T>
        requires(!std::is_void_v<U>)
    static TaskOutcome FromValue(U value)
    {
        TaskOutcome outcome;
        outcome.m_value.emplace(std::move(value));
        return outcome;
    }

    template<typename U = T>
        requires std::is_void_v<U>
    static TaskOutcome FromValue()
    {
        return {};
    }

    TaskStatus Status() const { return m_status; }
    bool IsCompletedSuccessfully() const { return m_status == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return m_status == TaskStatus::Faulted; }
    bool IsCanceled() const { return m_status == TaskStatus::Canceled; }
    // The failure or the cancellation; null for a task that ran to completion.
    std::exception_ptr Exception() const { return m_error; }

    // The value; rethrows the failure or the cancellation of a task that did
    // not run to completion.
    template<typename U = T>
        requires(!std::is_void_v<U>)
    const U& Value() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
        return *m_value;
    }

    static bool IsCancellation(const std::exception_ptr& error)
    {
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    TaskOutcome() = default;

    TaskStatus m_status = TaskStatus::RanToCompletion;
    std::exception_ptr m_error;
    std::conditional_t<std::is_void_v<T>, std::nullopt_t, std::optional<T>> m_value{std::nullopt};
};

} // namespace Quorbel
