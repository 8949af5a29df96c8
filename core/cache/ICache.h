#pragma once

#include "core/cache/IKeyReadable.h"
#include "core/cache/IKeyWritable.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace Quorbel::IO {

// A level that is read, written and lists its keys.
template<typename TKey, typename TValue>
class ICache : public IKeyReadable<TKey, TValue>, public IKeyWritable<TKey, TValue> {
public:
    virtual QCoro::Task<std::vector<TKey>> AllKeysAsync() = 0;
};

} // namespace Quorbel::IO
