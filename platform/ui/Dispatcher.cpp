#include "platform/ui/Dispatcher.h"

#include "platform/ui/UnhandledFailure.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>
#include <unordered_map>

namespace Quorbel::Platform {

namespace {

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// One dispatcher per thread; each is deleted with its thread's event loop
// objects when the thread finishes (or lives as long as the process).
std::unordered_map<QThread*, Dispatcher*>& Registry()
{
    static std::unordered_map<QThread*, Dispatcher*> registry;
    return registry;
}

} // namespace

Dispatcher::Dispatcher(QThread* thread)
{
    moveToThread(thread);
    connect(thread, &QThread::finished, this, [thread] {
        const std::lock_guard lock(RegistryMutex());
        Registry().erase(thread);
    }, Qt::DirectConnection);
}

Dispatcher* Dispatcher::Of(const QObject* context)
{
    if (!context)
        throw std::invalid_argument("Dispatcher: no context object");
    QThread* thread = context->thread();
    const std::lock_guard lock(RegistryMutex());
    auto& registry = Registry();
    if (const auto found = registry.find(thread); found != registry.end())
        return found->second;
    // Owned by the registry for the life of the thread; a thread's
    // dispatcher is never destroyed while the thread can still queue to it.
    auto* dispatcher = new Dispatcher(thread); // NOLINT(cppcoreguidelines-owning-memory)
    registry.emplace(thread, dispatcher);
    return dispatcher;
}

Dispatcher* Dispatcher::Main()
{
    const auto* app = QCoreApplication::instance();
    if (!app)
        throw std::logic_error("Dispatcher: no application object");
    return Of(app);
}

void Dispatcher::RunAsync(CoreDispatcherPriority priority, std::function<void()> fn)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.emplace(Key{static_cast<int>(priority), m_nextSequence++}, Item{false, nullptr, std::move(fn)});
    }
    QMetaObject::invokeMethod(this, &Dispatcher::RunNext, Qt::QueuedConnection);
}

void Dispatcher::RunAsync(CoreDispatcherPriority priority, const QObject* context, std::function<void()> fn)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.emplace(Key{static_cast<int>(priority), m_nextSequence++}, Item{true, context, std::move(fn)});
    }
    QMetaObject::invokeMethod(this, &Dispatcher::RunNext, Qt::QueuedConnection);
}

bool Dispatcher::HasThreadAccess() const { return QThread::currentThread() == thread(); }

std::size_t Dispatcher::PendingCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void Dispatcher::RunNext()
{
    Item item;
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.empty())
            return;
        auto first = m_queue.begin();
        item = std::move(first->second);
        m_queue.erase(first);
    }
    // The remaining items have wake-ups of their own, so a failure here
    // (handed to the application's handler) stops none of them.
    if (item.bound && !item.context)
        return;
    if (item.fn)
        UnhandledFailure::RunGuarded(item.fn);
}

} // namespace Quorbel::Platform
