#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/ICacheLevel.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace Quorbel::IO {

// Asked with each level of a chain before it is read: false skips the level
// as a miss.
using LevelPredicate = std::function<bool(const ICacheLevel& level)>;

// A level read that carries the predicate down a chain, to the levels of a
// nested node.
template<typename TKey, typename TValue>
class IKeyPredicateReadable : public virtual ICacheLevel {
public:
    virtual QCoro::Task<TValue> GetObjectAsync(TKey key, CancellationToken token, LevelPredicate predicate) = 0;
};

} // namespace Quorbel::IO
