#include "core/pipes/PipeManager.h"

#include "core/async/TaskCompletionSource.h"
#include "core/pipes/PipeBase.h"

#include <QHash>

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Quorbel::IO {

namespace {

struct WaitingReader {
    TaskCompletionSource<std::any> source;
    CancellationTokenRegistration registration;
};

// Invariants, kept under the mutex: a name is a key of pipes exactly while it
// holds a value, a key of waitingPipes exactly while a reader waits on it, and
// never both at once. Readers' tasks are completed only after the mutex is
// released, since their coroutines may resume inline and use the registry.
struct Registry {
    std::mutex mutex;
    QHash<QString, std::deque<std::any>> pipes;
    QHash<QString, std::deque<std::shared_ptr<WaitingReader>>> waitingPipes;

    std::any TakeOldest(const QString& name)
    {
        const auto found = pipes.find(name);
        if (found == pipes.end())
            throw std::out_of_range("pipe is empty, you can use WaitAndReadAsync");
        std::any value = std::move(found->front());
        found->pop_front();
        if (found->empty())
            pipes.erase(found);
        return value;
    }

    // True when the reader was still waiting; it is then out of the queue.
    bool Remove(const QString& name, const std::shared_ptr<WaitingReader>& reader)
    {
        const auto found = waitingPipes.find(name);
        if (found == waitingPipes.end())
            return false;
        const auto position = std::find(found->begin(), found->end(), reader);
        if (position == found->end())
            return false;
        found->erase(position);
        if (found->empty())
            waitingPipes.erase(found);
        return true;
    }
};

// Created on first use and kept for the life of the process.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

void RequireName(const QString& name)
{
    if (name.isNull())
        throw std::invalid_argument("name: a pipe needs a name");
}

} // namespace

bool PipeManager::IsEmpty(const QString& name)
{
    RequireName(name);
    auto& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    return !registry.pipes.contains(name);
}

void PipeManager::Write(const QString& name, std::any obj)
{
    RequireName(name);
    auto& registry = TheRegistry();
    std::shared_ptr<WaitingReader> reader;
    std::any delivered;
    {
        const std::lock_guard lock(registry.mutex);
        registry.pipes[name].push_back(std::move(obj));
        const auto waiting = registry.waitingPipes.find(name);
        if (waiting != registry.waitingPipes.end()) {
            reader = std::move(waiting->front());
            waiting->pop_front();
            if (waiting->empty())
                registry.waitingPipes.erase(waiting);
            delivered = registry.TakeOldest(name);
        }
    }
    if (reader)
        reader->source.TrySetResult(std::move(delivered));
}

std::any PipeManager::Read(const QString& name)
{
    RequireName(name);
    auto& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    return registry.TakeOldest(name);
}

void PipeManager::Clear(const QString& name)
{
    RequireName(name);
    auto& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    registry.pipes.remove(name);
}

QCoro::Task<std::any> PipeManager::WaitAndReadAsync(const PipeBase& pipe, CancellationToken token)
{
    const QString name = pipe.Name();
    RequireName(name);
    auto& registry = TheRegistry();
    auto reader = std::make_shared<WaitingReader>();
    auto task = reader->source.Task();
    {
        std::unique_lock lock(registry.mutex);
        if (registry.pipes.contains(name)) {
            std::any value = registry.TakeOldest(name);
            lock.unlock();
            reader->source.TrySetResult(std::move(value));
            return task;
        }
        if (token.IsCancellationRequested()) {
            lock.unlock();
            reader->source.TrySetCanceled();
            return task;
        }
        registry.waitingPipes[name].push_back(reader);
    }
    if (token.CanBeCanceled()) {
        // Outside the lock: a token cancelled meanwhile runs the callback here.
        const std::weak_ptr<WaitingReader> weak = reader;
        reader->registration = token.Register([weak, name] {
            const auto waiting = weak.lock();
            if (!waiting)
                return;
            auto& registry = TheRegistry();
            bool removed = false;
            {
                const std::lock_guard lock(registry.mutex);
                removed = registry.Remove(name, waiting);
            }
            if (removed)
                waiting->source.TrySetCanceled();
        });
    }
    return task;
}

QCoro::Task<std::any> PipeManager::WaitAndReadAsync(const PipeBase& pipe)
{
    return WaitAndReadAsync(pipe, CancellationToken::None());
}

} // namespace Quorbel::IO
