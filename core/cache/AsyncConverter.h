#pragma once

#include "core/async/CancellationToken.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace Quorbel::Operation {

// Turns an input into an output asynchronously.
template<typename TInput, typename TOutput>
using AsyncConverter = std::function<QCoro::Task<TOutput>(TInput input, CancellationToken token)>;

} // namespace Quorbel::Operation
