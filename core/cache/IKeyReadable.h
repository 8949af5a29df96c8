#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/ICacheLevel.h"

#include <QCoro/QCoroTask>

namespace Quorbel::IO {

// A level read by key. The value type's default (null, an empty optional)
// means that this level has no value for the key; an error means that the
// read itself failed.
template<typename TKey, typename TValue>
class IKeyReadable : public virtual ICacheLevel {
public:
    virtual QCoro::Task<TValue> GetObjectAsync(TKey key, CancellationToken token) = 0;
};

} // namespace Quorbel::IO
