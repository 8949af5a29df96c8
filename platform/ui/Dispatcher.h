#pragma once

#include "platform/ui/CoreDispatcherPriority.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

class QThread;

namespace Quorbel::Platform {

// The work queue of one thread's event loop (the UI thread's for any widget).
// Work items run one per turn of the event loop, so input and paint events
// interleave with them; among queued items the highest priority runs first,
// and items of equal priority run in the order they were queued.
class Dispatcher final : public QObject {
    Q_OBJECT

public:
    // The dispatcher of the thread context lives on (created on first use).
    // Fails for a null context.
    static Dispatcher* Of(const QObject* context);
    // The dispatcher of the application's main thread.
    static Dispatcher* Main();

    // Queues fn; callable from any thread. fn runs on this dispatcher's
    // thread; its failure goes to UnhandledFailure's handler.
    void RunAsync(CoreDispatcherPriority priority, std::function<void()> fn);
    // The same, but fn is dropped unrun when context is destroyed first.
    void RunAsync(CoreDispatcherPriority priority, const QObject* context, std::function<void()> fn);

    bool HasThreadAccess() const;
    std::size_t PendingCount() const;

private:
    explicit Dispatcher(QThread* thread);
    void RunNext();

    struct Key {
        int priority;
        std::uint64_t sequence;
        bool operator<(const Key& other) const
        {
            return priority != other.priority ? priority > other.priority : sequence < other.sequence;
        }
    };
    struct Item {
        bool bound = false;
        QPointer<const QObject> context;
        std::function<void()> fn;
    };

    mutable std::mutex m_mutex;
    std::map<Key, Item> m_queue;
    std::uint64_t m_nextSequence = 0;
};

} // namespace Quorbel::Platform
