#include "platform/ui/CompositionTarget.h"

#include "platform/ui/UnhandledFailure.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace Quorbel::Platform {

CompositionTarget::CompositionTarget()
    : QObject(QCoreApplication::instance())
{
    m_timer.setInterval(FrameIntervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CompositionTarget::Tick);
}

CompositionTarget& CompositionTarget::Instance()
{
    // Parented to the application object, which deletes it at exit.
    static auto* instance = new CompositionTarget(); // NOLINT(cppcoreguidelines-owning-memory)
    return *instance;
}

RenderingSubscription CompositionTarget::AddRendering(std::function<void()> handler)
{
    const auto id = m_nextId++;
    m_handlers.emplace(id, std::move(handler));
    if (!m_timer.isActive())
        m_timer.start();
    return RenderingSubscription(id);
}

void CompositionTarget::Remove(std::uint64_t id)
{
    m_handlers.erase(id);
    if (m_handlers.empty())
        m_timer.stop();
}

void CompositionTarget::Tick()
{
    // Handlers may subscribe or unsubscribe while the frame runs: run the ones
    // present at its start that are still subscribed when their turn comes.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_handlers.size());
    for (const auto& [id, handler] : m_handlers)
        ids.push_back(id);
    for (const auto id : ids) {
        const auto found = m_handlers.find(id);
        if (found == m_handlers.end())
            continue;
        const auto handler = found->second; // a copy: the handler may end its own subscription
        UnhandledFailure::RunGuarded(handler);
    }
}

RenderingSubscription::RenderingSubscription(RenderingSubscription&& other) noexcept
    : m_id(std::exchange(other.m_id, 0))
{
}

RenderingSubscription& RenderingSubscription::operator=(RenderingSubscription&& other) noexcept
{
    if (this != &other) {
        Reset();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

RenderingSubscription::~RenderingSubscription() { Reset(); }

void RenderingSubscription::Reset()
{
    if (m_id != 0)
        CompositionTarget::Instance().Remove(std::exchange(m_id, 0));
}

} // namespace Quorbel::Platform
