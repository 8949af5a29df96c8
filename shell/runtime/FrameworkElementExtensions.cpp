#include "shell/runtime/FrameworkElementExtensions.h"

#include "core/async/Delay.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Visibility.h"

#include <QCoreApplication>
#include <QPointer>

#include <chrono>
#include <memory>

namespace Quorbel {

QCoro::Task<void> FrameworkElementExtensions::InvokeAsync(Platform::Dispatcher* disp, std::function<void()> act,
                                                          Platform::CoreDispatcherPriority dispatcherPriority)
{
    std::function<void(CancellationToken)> withToken;
    if (act)
        withToken = [act = std::move(act)](const CancellationToken&) { act(); };
    auto task = InvokeAsync<void>(disp, CancellationToken::None(), std::move(withToken), dispatcherPriority);
    co_await task;
}

QCoro::Task<void> FrameworkElementExtensions::BeginAsync(Platform::Storyboard& sb, CancellationToken token)
{
    TaskCompletionSource<void> source;
    auto task = source.Task();
    QPointer<Platform::Storyboard> board(&sb);
    CancellationTokenRegistration registration;
    if (token.CanBeCanceled()) {
        registration = token.Register([source, board] {
            if (board && board->GetCurrentState() == Platform::ClockState::Active) {
                source.TrySetCanceled();
                board->Stop();
            }
        });
    }
    const auto connection = QObject::connect(&sb, &Platform::Storyboard::Completed, &sb,
                                             [source] { source.TrySetResult(); });
    // A storyboard destroyed before it completes (its element died) never
    // raises Completed; the wait ends as cancelled then. Queued: the awaiter
    // must not resume inside the destructor, where the element is half gone.
    QObject::connect(&sb, &QObject::destroyed, QCoreApplication::instance(), [source] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [source] { source.TrySetCanceled(); }, Qt::QueuedConnection);
    });
    try {
        sb.Begin();
    } catch (...) {
        source.TrySetException(std::current_exception());
    }
    try {
        co_await task;
    } catch (...) {
        QObject::disconnect(connection);
        throw;
    }
    QObject::disconnect(connection);
}

QCoro::Task<void> FrameworkElementExtensions::SetOpacityAsync(QWidget* element, double fromValue, double toValue,
                                                              CancellationToken token, int duration)
{
    token.ThrowIfCancellationRequested();
    if (!element)
        throw std::invalid_argument("SetOpacityAsync: no element");
    if (duration <= 20) {
        Platform::SetOpacity(element, toValue);
        co_return;
    }
    // The storyboard belongs to the element, so it ends with it.
    auto* storyboard = new Platform::Storyboard(element);
    storyboard->AddOpacityAnimation(element, fromValue, toValue, std::chrono::milliseconds(duration));
    QPointer<Platform::Storyboard> guard(storyboard);
    try {
        auto begin = BeginAsync(*storyboard, token);
        co_await begin;
    } catch (...) {
        if (guard)
            guard->deleteLater();
        throw;
    }
    if (guard)
        guard->deleteLater();
}

QCoro::Task<bool> FrameworkElementExtensions::TryUntil(std::function<bool()> attempt, int attemptLimit)
{
    for (int counter = 0; counter < attemptLimit; ++counter) {
        if (attempt())
            co_return true;
        auto wait = Delay(std::chrono::milliseconds(100));
        co_await wait;
    }
    co_return false;
}

QCoro::Task<bool> FrameworkElementExtensions::TryUntilNavigatedAsync(Platform::Frame* frame, QString sourcePageType)
{
    if (!frame)
        throw std::invalid_argument("TryUntilNavigatedAsync: no frame");
    QPointer<Platform::Frame> target(frame);
    auto task = TryUntil(
        [target, sourcePageType] {
            if (!target)
                throw std::runtime_error("TryUntilNavigatedAsync: the frame is gone");
            return target->Navigate(sourcePageType);
        },
        50);
    co_return co_await task;
}

QCoro::Task<bool> FrameworkElementExtensions::TryUntilNavigatedAsync(Platform::Frame* frame, QString sourcePageType,
                                                                     QVariant parameter)
{
    if (!frame)
        throw std::invalid_argument("TryUntilNavigatedAsync: no frame");
    QPointer<Platform::Frame> target(frame);
    auto task = TryUntil(
        [target, sourcePageType, parameter] {
            if (!target)
                throw std::runtime_error("TryUntilNavigatedAsync: the frame is gone");
            return target->Navigate(sourcePageType, parameter);
        },
        500);
    co_return co_await task;
}

QCoro::Task<bool> FrameworkElementExtensions::TryUntilNavigatedAsync(Platform::Frame* frame, QString sourcePageType,
                                                                     QVariant parameter,
                                                                     Platform::NavigationTransitionInfo infoOverride)
{
    if (!frame)
        throw std::invalid_argument("TryUntilNavigatedAsync: no frame");
    QPointer<Platform::Frame> target(frame);
    auto task = TryUntil(
        [target, sourcePageType, parameter, infoOverride] {
            if (!target)
                throw std::runtime_error("TryUntilNavigatedAsync: the frame is gone");
            return target->Navigate(sourcePageType, parameter, infoOverride);
        },
        50);
    co_return co_await task;
}

void FrameworkElementExtensions::TryUntilNavigated(Platform::Frame* frame, const QString& sourcePageType)
{
    FireAndForget(TryUntilNavigatedAsync(frame, sourcePageType));
}

void FrameworkElementExtensions::TryUntilNavigated(Platform::Frame* frame, const QString& sourcePageType,
                                                   const QVariant& parameter)
{
    FireAndForget(TryUntilNavigatedAsync(frame, sourcePageType, parameter));
}

std::vector<QWidget*> FrameworkElementExtensions::GetChildren(const QWidget* element)
{
    if (!element)
        throw std::invalid_argument("GetChildren: no element");
    std::vector<QWidget*> children;
    for (QObject* child : element->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            children.push_back(widget);
    }
    return children;
}

std::vector<QWidget*> FrameworkElementExtensions::GetChildrenRecursive(const QWidget* element)
{
    std::vector<QWidget*> all;
    for (QWidget* child : GetChildren(element)) {
        const auto below = GetChildrenRecursive(child);
        all.insert(all.end(), below.begin(), below.end());
        all.push_back(child);
    }
    return all;
}

void FrameworkElementExtensions::RemoveFromParent(QWidget* element)
{
    for (QWidget* child : GetChildren(element))
        delete child;
}

} // namespace Quorbel
