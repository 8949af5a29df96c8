#pragma once

#include "core/queues/OperationInfo.h"

#include <memory>
#include <type_traits>

namespace Quorbel::Operation {

// The status record of a key's running operation as a plain OperationInfo:
// what a cache chain shows of a level whose status type it does not know.
template<typename TKey>
class IKeyOperationRecordSource {
public:
    virtual ~IKeyOperationRecordSource() = default;
    // Null when no operation of key runs.
    virtual std::shared_ptr<OperationInfo> GetOperationRecord(const TKey& key) const = 0;
};

// Reports the status record of the operation that runs now for a key.
template<typename TKey, typename TStatus>
class IKeyOperationManager : public virtual IKeyOperationRecordSource<TKey> {
    static_assert(std::is_base_of_v<OperationInfo, TStatus>, "a status record derives from OperationInfo");

public:
    // Null when no operation of key runs.
    virtual std::shared_ptr<TStatus> GetOperationInfo(const TKey& key) const = 0;

    std::shared_ptr<OperationInfo> GetOperationRecord(const TKey& key) const final { return GetOperationInfo(key); }
};

} // namespace Quorbel::Operation
