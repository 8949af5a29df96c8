/*
 * Abstract write half of a cache level; the virtual base lets a class join it with the read half.
 */
#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/ICacheLevel.h"

#include <QCoro/QCoroTask>

namespace Quorbel::IO {

// A level written by key.
template<typename TKey, typename TValue>
class IKeyWritable : public virtual ICacheLevel {
public:
    virtual QCoro::Task<void> SetObjectAsync(TKey key, TValue value, CancellationToken token) = 0;
};

} // namespace Quorbel::IO
