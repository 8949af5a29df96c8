#pragma once

#include "core/queues/OperationInfo.h"

#include <any>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Quorbel::IO {

template<typename, typename, typename, typename, typename>
class Node;

// Which level a chain lookup works on.
enum class NodeOperationState : std::int32_t {
    ReadingFromSource = 0,           // the first read of the primary store
    ReadingFromSecondarySource = 1,  // the read of the secondary source
    WritingToSource = 2,             // writing the converted value into the primary store
    FinalizingReadingFromSource = 3, // reading the primary store again after the write
};

// The record of a running chain lookup: its phase, the record that the level
// it works on reports for its key (a download's progress, say), its key and
// the converted key used with the secondary source. The lookup writes it, and
// anyone may read it from any thread.
class NodeOperationInfo : public Operation::OperationInfo {
public:
    NodeOperationState State() const
    {
        const std::lock_guard lock(m_lock);
        return m_state;
    }
    std::shared_ptr<Operation::OperationInfo> InnerInfo() const
    {
        const std::lock_guard lock(m_lock);
        return m_innerInfo;
    }
    std::any Key() const
    {
        const std::lock_guard lock(m_lock);
        return m_key;
    }
    std::any Key2() const
    {
        const std::lock_guard lock(m_lock);
        return m_key2;
    }

private:
    template<typename, typename, typename, typename, typename>
    friend class Node;

    void SetState(NodeOperationState state)
    {
        const std::lock_guard lock(m_lock);
        m_state = state;
    }
    void SetInnerInfo(std::shared_ptr<Operation::OperationInfo> info)
    {
        const std::lock_guard lock(m_lock);
        m_innerInfo = std::move(info);
    }
    void SetKey(std::any key)
    {
        const std::lock_guard lock(m_lock);
        m_key = std::move(key);
    }
    void SetKey2(std::any key)
    {
        const std::lock_guard lock(m_lock);
        m_key2 = std::move(key);
    }

    mutable std::mutex m_lock;
    NodeOperationState m_state = NodeOperationState::ReadingFromSource;
    std::shared_ptr<Operation::OperationInfo> m_innerInfo;
    std::any m_key;
    std::any m_key2;
};

} // namespace Quorbel::IO
