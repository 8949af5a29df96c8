#pragma once

#include "core/async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QVariant>

#include <optional>

namespace Quorbel {

// The window's loading overlay for the length of a piece of work.
class RootGridPresenterLoadingExt final {
public:
    RootGridPresenterLoadingExt() = delete;

    // Shows the overlay until the task ends in any way (its failure goes no
    // further) or the returned source is cancelled. An absent or finished
    // task shows nothing and gets a fresh source.
    static CancellationTokenSource ShowLoadingUntilEnd(const QVariant& info, std::optional<QCoro::Task<void>> task);
    template<typename T>
    static CancellationTokenSource ShowLoadingUntilEnd(const QVariant& info, QCoro::Task<T> task)
    {
        if (task.isReady())
            return {};
        auto untyped = Untyped(std::move(task));
        return ShowLoadingUntilEnd(info, std::optional<QCoro::Task<void>>(std::move(untyped)));
    }

    // Shows the overlay until the token (or the returned source) is cancelled.
    static CancellationTokenSource ShowLoadingUntilCanceled(const QVariant& info, const CancellationToken& token);

private:
    template<typename T>
    static QCoro::Task<void> Untyped(QCoro::Task<T> task)
    {
        co_await task;
    }
};

} // namespace Quorbel
