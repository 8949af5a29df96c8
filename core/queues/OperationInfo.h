#pragma once

#include "core/async/CancellationToken.h"

#include <optional>

namespace Quorbel::Operation {

template<typename TOperation>
class OperationQueue;
template<typename TKey, typename TStatus>
class KeyOperationContainer;

// The base of an operation's status record: the cancellation source through
// which the operation can be stopped, set by the queue or container that made
// the record.
class OperationInfo {
public:
    virtual ~OperationInfo() = default;

    const std::optional<CancellationTokenSource>& CancellationSource() const { return m_cancellationSource; }
    bool CanBeCanceled() const { return m_cancellationSource.has_value(); }

protected:
    void SetCancellationSource(CancellationTokenSource source) { m_cancellationSource = std::move(source); }

private:
    template<typename>
    friend class OperationQueue;
    template<typename, typename>
    friend class KeyOperationContainer;

    std::optional<CancellationTokenSource> m_cancellationSource;
};

} // namespace Quorbel::Operation
