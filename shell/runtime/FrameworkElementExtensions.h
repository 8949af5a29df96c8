#pragma once

#include "platform/ui/NavigationTransitionInfo.h"

#include "core/async/CancellationToken.h"
#include "core/async/OperationCanceledException.h"
#include "core/async/TaskCompletionSource.h"
#include "platform/ui/CoreDispatcherPriority.h"
#include "platform/ui/Dispatcher.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quorbel::Platform {
class Frame;
class Storyboard;
} // namespace Quorbel::Platform

namespace Quorbel {

// Small element helpers of pages and controls: work on a dispatcher at a
// priority, awaiting storyboards and fades, navigating with retries, and
// walking the widget tree. Used on the UI thread, except InvokeAsync, which
// exists to be called from anywhere.
class FrameworkElementExtensions final {
public:
    FrameworkElementExtensions() = delete;

    // Queues act on disp at the priority. A token cancelled before the call
    // ends the task cancelled and queues nothing; one cancelled by the time
    // the work item runs ends it cancelled without calling act; the wait
    // itself does not watch the token. A failure of act fails the task.
    template<typename R>
    static QCoro::Task<R> InvokeAsync(Platform::Dispatcher* disp, CancellationToken token,
                                      std::function<R(CancellationToken)> act,
                                      Platform::CoreDispatcherPriority dispatcherPriority)
    {
        token.ThrowIfCancellationRequested();
        if (!disp)
            throw std::invalid_argument("InvokeAsync: no dispatcher");
        TaskCompletionSource<R> source;
        auto task = source.Task();
        disp->RunAsync(dispatcherPriority, [source, token, act = std::move(act)] {
            if (token.IsCancellationRequested()) {
                source.TrySetCanceled();
                return;
            }
            try {
                if constexpr (std::is_void_v<R>) {
                    if (act)
                        act(token);
                    source.TrySetResult();
                } else {
                    source.TrySetResult(act ? act(token) : R{});
                }
            } catch (const OperationCanceledException&) {
                source.TrySetCanceled();
            } catch (...) {
                source.TrySetException(std::current_exception());
            }
        });
        co_return co_await task;
    }
    static QCoro::Task<void> InvokeAsync(Platform::Dispatcher* disp, std::function<void()> act,
                                         Platform::CoreDispatcherPriority dispatcherPriority);

    // Begins the storyboard and ends when it completes; cancelling the token
    // while it is active stops it and ends the task cancelled (a storyboard
    // that has finished or never began is left alone).
    static QCoro::Task<void> BeginAsync(Platform::Storyboard& sb, CancellationToken token = {});

    // Fades the element's opacity from fromValue to toValue over duration
    // milliseconds; 20 ms or less sets toValue at once.
    static QCoro::Task<void> SetOpacityAsync(QWidget* element, double fromValue, double toValue,
                                             CancellationToken token, int duration);

    // Asks the frame to navigate until it accepts, waiting 100 ms between
    // attempts: at most 50 attempts without a parameter, 500 with one, 50
    // with a parameter and a transition.
    // Answers whether an attempt was accepted.
    static QCoro::Task<bool> TryUntilNavigatedAsync(Platform::Frame* frame, QString sourcePageType);
    static QCoro::Task<bool> TryUntilNavigatedAsync(Platform::Frame* frame, QString sourcePageType,
                                                    QVariant parameter);
    static QCoro::Task<bool> TryUntilNavigatedAsync(Platform::Frame* frame, QString sourcePageType,
                                                    QVariant parameter, Platform::NavigationTransitionInfo infoOverride);
    // The same, started and not awaited; a failure goes to the handler of
    // unhandled failures.
    static void TryUntilNavigated(Platform::Frame* frame, const QString& sourcePageType);
    static void TryUntilNavigated(Platform::Frame* frame, const QString& sourcePageType, const QVariant& parameter);

    // The element's child widgets, in stacking order.
    static std::vector<QWidget*> GetChildren(const QWidget* element);
    template<typename T>
    static std::vector<T*> GetChildren(const QWidget* element)
    {
        return OfKind<T>(GetChildren(element));
    }
    // Every descendant, each after its own descendants (post-order); the
    // element itself is not included.
    static std::vector<QWidget*> GetChildrenRecursive(const QWidget* element);
    template<typename T>
    static std::vector<T*> GetChildrenRecursive(const QWidget* element)
    {
        return OfKind<T>(GetChildrenRecursive(element));
    }

    // The nearest ancestor of kind T, never the element itself.
    template<typename T>
    static T* GetParentOfType(const QWidget* element)
    {
        for (QWidget* parent = element ? element->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
            if (auto* found = qobject_cast<T*>(parent))
                return found;
        }
        return nullptr;
    }

    // Deletes the element's child widgets (and theirs); the element stays in
    // its own parent.
    static void RemoveFromParent(QWidget* element);

private:
    static QCoro::Task<bool> TryUntil(std::function<bool()> attempt, int attemptLimit);

    template<typename T>
    static std::vector<T*> OfKind(const std::vector<QWidget*>& widgets)
    {
        std::vector<T*> kept;
        for (QWidget* widget : widgets) {
            if (auto* typed = qobject_cast<T*>(widget))
                kept.push_back(typed);
        }
        return kept;
    }
};

} // namespace Quorbel
