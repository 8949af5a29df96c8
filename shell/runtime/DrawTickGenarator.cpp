#include "shell/runtime/DrawTickGenarator.h"

#include "shell/runtime/FrameworkElementExtensions.h"

#include <QPointer>

#include <limits>

namespace Quorbel::ActionSystem {

DrawTickGenarator::DrawTickGenarator(Platform::Dispatcher* dispatcher, QObject* parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
    , m_clock([] { return std::chrono::steady_clock::now(); })
{
    if (!dispatcher)
        throw std::invalid_argument("DrawTickGenarator: no dispatcher");
}

DrawTickGenarator::~DrawTickGenarator()
{
    Stop();
}

void DrawTickGenarator::Start()
{
    if (IsRuning())
        return;
    m_tokenSource = std::make_unique<CancellationTokenSource>();
    Invoke(Platform::CoreDispatcherPriority::High);
}

void DrawTickGenarator::Stop()
{
    if (!m_tokenSource)
        return;
    m_tokenSource->Cancel();
    m_tokenSource.reset();
}

Platform::CoreDispatcherPriority DrawTickGenarator::NextPriority(double elapsedSeconds, double fps)
{
    const double period = 1.0 / fps;
    if (elapsedSeconds < 0.8 * period)
        return Platform::CoreDispatcherPriority::Low;
    if (elapsedSeconds <= 1.3 * period)
        return Platform::CoreDispatcherPriority::Normal;
    return Platform::CoreDispatcherPriority::High;
}

void DrawTickGenarator::Invoke(Platform::CoreDispatcherPriority priority)
{
    QPointer<DrawTickGenarator> self(this);
    auto body = FrameworkElementExtensions::InvokeAsync<void>(
        m_dispatcher, m_tokenSource->Token(),
        [self](CancellationToken token) {
            if (self)
                self->TickBody(token);
        },
        priority);
    // Not awaited: a cancelled body simply ends the chain.
    Q_UNUSED(body);
}

void DrawTickGenarator::TickBody(const CancellationToken& token)
{
    double elapsed = std::numeric_limits<double>::infinity();
    try {
        token.ThrowIfCancellationRequested();
        const auto now = m_clock();
        if (m_lastTime)
            elapsed = std::chrono::duration<double>(now - *m_lastTime).count();
        if (elapsed >= 1.0 / m_fps) {
            m_lastTime = now;
            OnTick();
        }
    } catch (...) {
        // A failing handler must not stop the drawing.
    }
    if (IsRuning())
        Invoke(NextPriority(elapsed, m_fps));
}

} // namespace Quorbel::ActionSystem
