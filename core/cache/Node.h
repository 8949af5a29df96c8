#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/AsyncConverter.h"
#include "core/cache/IKeyPredicateReadable.h"
#include "core/cache/IKeyReadable.h"
#include "core/cache/IKeyWritable.h"
#include "core/cache/NodeOperationInfo.h"
#include "core/extensions/TarvolaAliases.h"
#include "core/extensions/TaskExtension.h"
#include "core/queues/IKeyOperationManager.h"
#include "core/queues/KeyOperationContainer.h"
#include "core/queues/KeyOperationQueue.h"

#include <QCoro/QCoroTask>

#include <any>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Quorbel::IO {

// One link of a cache chain. A read is answered by the primary store (the
// read source); on a miss the key is converted for the secondary source, read
// there, the answer converted back, written into the primary store
// (write-through) and read from there again, so the caller gets what the
// store keeps. A node is itself a readable level, so nodes nest.
//
// Lookups of one key run one at a time through the node's keyed queue; the
// running lookup of a key reports its phase as a NodeOperationInfo, with the
// record of the level it works on. The node adds no lock around its levels.
//
// When the secondary types equal the node's own, both conversions are
// identities; otherwise the creator sets the converters or a derived class
// overrides the conversions. A node held in a std::shared_ptr stays alive
// while its lookups run; one held otherwise must outlive them.
template<typename TKey, typename TValue, typename TSKey = TKey, typename TSValue = TValue,
         typename TOperationInfo = NodeOperationInfo>
class Node : public IKeyReadable<TKey, TValue>,
             public IKeyPredicateReadable<TKey, TValue>,
             public Operation::IKeyOperationManager<TKey, TOperationInfo>,
             public std::enable_shared_from_this<Node<TKey, TValue, TSKey, TSValue, TOperationInfo>> {
    static_assert(std::is_base_of_v<NodeOperationInfo, TOperationInfo>, "a lookup record is a NodeOperationInfo");

public:
    using ReadLevel = std::shared_ptr<IKeyReadable<TKey, TValue>>;
    using WriteLevel = std::shared_ptr<IKeyWritable<TKey, TValue>>;

    // Primary store: writable for write-through, which is on. A null store
    // fails with std::logic_error, a store that cannot be written with
    // std::invalid_argument.
    explicit Node(ReadLevel readSource) : m_readSource(std::move(readSource))
    {
        InstallIdentities();
        SetWriteThrough(true);
    }
    ~Node() override = default;

    std::shared_ptr<IKeyReadable<TSKey, TSValue>> SecondaryReadSource;
    Operation::AsyncConverter<TKey, TSKey> FirstToSecondaryKeyAsyncConverter;
    Operation::AsyncConverter<TSValue, TValue> SecondaryToFirstValueAsyncConverter;

    const ReadLevel& ReadSource() const { return m_readSource; }
    const WriteLevel& WriteSource() const { return m_writeSource; }
    bool WriteThrough() const { return m_writeSource != nullptr; }
    void SetWriteThrough(bool value)
    {
        if (!value) {
            m_writeSource = nullptr;
            return;
        }
        if (!m_readSource)
            throw std::logic_error("ReadSource == null");
        auto writable = std::dynamic_pointer_cast<IKeyWritable<TKey, TValue>>(m_readSource);
        if (!writable)
            throw std::invalid_argument("ReadSource must implement IKeyWritable<TKey, TValue>");
        m_writeSource = std::move(writable);
    }

    QCoro::Task<TValue> GetObjectAsync(TKey key, CancellationToken token) override
    {
        return GetObjectAsync(std::move(key), std::move(token), LevelPredicate());
    }

    // predicate is asked with each level before it is read, down the whole
    // chain; an absent predicate accepts every level.
    QCoro::Task<TValue> GetObjectAsync(TKey key, CancellationToken token0, LevelPredicate predicate) override
    {
        if (Quorbel::Detail::IsNullKey(key))
            return Operation::TaskExtension::TaskFromException<TValue>(std::invalid_argument("key: a lookup needs a key"));
        auto keepAlive = this->weak_from_this().lock();
        return m_operationQueue.AddAsync(
            key, 0, std::move(token0), [this, keepAlive, key, predicate](CancellationToken queued) {
                return m_operationContainer.StartOperationAsync(
                    key, std::move(queued), [this, key, predicate](CancellationToken token) { return Lookup(key, token, predicate); });
            });
    }

    // The record of the lookup of key that runs now, refreshed with the
    // record of the level it works on; null when none runs.
    std::shared_ptr<TOperationInfo> GetOperationInfo(const TKey& key) const override
    {
        const auto info = m_operationContainer.GetOperationInfo(key);
        if (!info)
            return nullptr;
        if (info->State() == NodeOperationState::ReadingFromSecondarySource) {
            const std::any secondaryKey = info->Key2();
            if (const TSKey* const key2 = std::any_cast<TSKey>(&secondaryKey))
                UpdateInfo(SecondaryReadSource, *key2, *info);
        } else {
            const std::any ownKey = info->Key();
            if (const TKey* const key1 = std::any_cast<TKey>(&ownKey))
                UpdateInfo(m_readSource, *key1, *info);
        }
        return info;
    }

protected:
    // For derived nodes that set their store later: no store, write-through off.
    Node() { InstallIdentities(); }

    void SetReadSource(ReadLevel readSource)
    {
        m_readSource = std::move(readSource);
        m_writeSource = nullptr;
    }

    virtual QCoro::Task<TSKey> ConvertFirstToSecondaryKeyAsync(TKey input, CancellationToken token)
    {
        if (!FirstToSecondaryKeyAsyncConverter)
            return Operation::TaskExtension::TaskFromException<TSKey>(
                std::logic_error("FirstToSecondaryKeyConverterAsync is null"));
        return FirstToSecondaryKeyAsyncConverter(std::move(input), std::move(token));
    }

    virtual QCoro::Task<TValue> ConvertSecondaryToFirstValueAsync(TSValue input, CancellationToken token)
    {
        if (!SecondaryToFirstValueAsyncConverter)
            return Operation::TaskExtension::TaskFromException<TValue>(
                std::logic_error("SecondaryToFirstValueConverterAsync is null"));
        return SecondaryToFirstValueAsyncConverter(std::move(input), std::move(token));
    }

private:
    template<typename T>
    static QCoro::Task<T> Ready(T value)
    {
        co_return value;
    }

    template<typename T>
    static bool IsDefault(const T& value)
    {
        return TarvolaAliases::IsDefault(value);
    }

    void InstallIdentities()
    {
        if constexpr (std::is_same_v<TKey, TSKey> && std::is_same_v<TValue, TSValue>) {
            static const Operation::AsyncConverter<TKey, TKey> keyIdentity = [](TKey input, CancellationToken) {
                return Ready(std::move(input));
            };
            static const Operation::AsyncConverter<TValue, TValue> valueIdentity = [](TValue input, CancellationToken) {
                return Ready(std::move(input));
            };
            FirstToSecondaryKeyAsyncConverter = keyIdentity;
            SecondaryToFirstValueAsyncConverter = valueIdentity;
        }
    }

    // The record of a level that reports one for its keys, else null.
    template<typename Level, typename K>
    static void UpdateInfo(const std::shared_ptr<Level>& level, const K& key, TOperationInfo& info)
    {
        const auto* const manager = dynamic_cast<const Operation::IKeyOperationRecordSource<K>*>(level.get());
        info.SetInnerInfo(manager ? manager->GetOperationRecord(key) : nullptr);
    }

    // A level read: a level that the predicate refuses is a miss; a level that
    // carries predicates gets this one.
    template<typename K, typename V>
    static QCoro::Task<V> ReadLevelAsync(std::shared_ptr<IKeyReadable<K, V>> level, K key, CancellationToken token,
                                         LevelPredicate predicate)
    {
        if (predicate && !predicate(*level))
            co_return V{};
        if (auto* const carrying = dynamic_cast<IKeyPredicateReadable<K, V>*>(level.get())) {
            auto reading = carrying->GetObjectAsync(std::move(key), std::move(token), std::move(predicate));
            co_return co_await reading;
        }
        auto reading = level->GetObjectAsync(std::move(key), std::move(token));
        co_return co_await reading;
    }

    QCoro::Task<TValue> ReadSourceAsync(const TKey& key, const CancellationToken& token, TOperationInfo& info,
                                        const LevelPredicate& predicate)
    {
        info.SetState(info.State() == NodeOperationState::WritingToSource ? NodeOperationState::FinalizingReadingFromSource
                                                                           : NodeOperationState::ReadingFromSource);
        info.SetKey(key);
        UpdateInfo(m_readSource, key, info);
        if (!m_readSource)
            return Operation::TaskExtension::TaskFromException<TValue>(std::logic_error("ReadSource == null"));
        return ReadLevelAsync(m_readSource, key, token, predicate);
    }

    QCoro::Task<TSValue> ReadSecondaryAsync(const TSKey& key, const CancellationToken& token, TOperationInfo& info,
                                            const LevelPredicate& predicate)
    {
        if (!SecondaryReadSource)
            return Ready(TSValue{});
        info.SetState(NodeOperationState::ReadingFromSecondarySource);
        info.SetKey2(key);
        return ReadLevelAsync(SecondaryReadSource, key, token, predicate);
    }

    QCoro::Task<TValue> Lookup(TKey key, CancellationToken token, LevelPredicate predicate)
    {
        token.ThrowIfCancellationRequested();
        auto info = m_operationContainer.GetOperationInfo(key);
        if (!info) // its entry ended already: cancelled meanwhile
            info = std::make_shared<TOperationInfo>();

        auto reading = ReadSourceAsync(key, token, *info, predicate);
        TValue result = co_await reading;
        token.ThrowIfCancellationRequested();
        if (!IsDefault(result))
            co_return result;

        auto keyConversion = ConvertFirstToSecondaryKeyAsync(key, token);
        const TSKey secondaryKey = co_await keyConversion;
        token.ThrowIfCancellationRequested();
        auto secondaryReading = ReadSecondaryAsync(secondaryKey, token, *info, predicate);
        const TSValue secondary = co_await secondaryReading;
        token.ThrowIfCancellationRequested();
        if (IsDefault(secondary))
            co_return TValue{};

        auto valueConversion = ConvertSecondaryToFirstValueAsync(secondary, token);
        result = co_await valueConversion;
        token.ThrowIfCancellationRequested();
        if (IsDefault(result))
            co_return result;

        const WriteLevel writeSource = m_writeSource;
        if (!writeSource)
            co_return result;
        info->SetState(NodeOperationState::WritingToSource);
        info->SetKey(key);
        auto writing = writeSource->SetObjectAsync(key, result, token);
        co_await writing;
        token.ThrowIfCancellationRequested();
        auto rereading = ReadSourceAsync(key, token, *info, predicate);
        result = co_await rereading;
        token.ThrowIfCancellationRequested();
        co_return result;
    }

    ReadLevel m_readSource;
    WriteLevel m_writeSource;
    Operation::KeyOperationContainer<TKey, TOperationInfo> m_operationContainer;
    Operation::KeyOperationQueue<TKey, int> m_operationQueue;
};

} // namespace Quorbel::IO
