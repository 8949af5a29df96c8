#pragma once

#include "core/tests/async/AsyncTestSupport.h"

#include <stdexcept>
#include <type_traits>

namespace Quorbel::Testing {

// The value of a task that must succeed; a failure throws, so the test fails
// where it happened.
template <typename T>
T Await(QCoro::Task<T>&& task)
{
    auto outcome = Settle(task);
    if (!outcome.IsCompletedSuccessfully())
        throw std::runtime_error("the task failed");
    if constexpr (!std::is_void_v<T>)
        return outcome.Value();
}

} // namespace Quorbel::Testing
