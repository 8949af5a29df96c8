#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace Quorbel::IO::Detail {

template <class Result>
struct PoolOutcome {
    std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> value{};
    std::exception_ptr error;
};

template <class Result>
QCoro::Task<Result> AwaitPoolOutcome(QFuture<void> finished, std::shared_ptr<PoolOutcome<Result>> outcome)
{
    co_await finished;
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<Result>)
        co_return std::move(*outcome->value);
}

// Runs work on the global thread pool and resumes the awaiting coroutine on its
// own thread when the work ends, with the work's result or with the very
// exception it threw (QtConcurrent alone would wrap it). The result may be a
// move-only type. The work starts at once, whether or not anyone awaits. The
// awaiting thread needs a running event loop (the UI thread has one), since the
// wake-up arrives as a queued signal.
template <class Work>
QCoro::Task<std::invoke_result_t<Work&>> RunOnPoolAsync(Work work)
{
    using Result = std::invoke_result_t<Work&>;
    auto outcome = std::make_shared<PoolOutcome<Result>>();
    QFuture<void> finished = QtConcurrent::run(QThreadPool::globalInstance(), [outcome, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
    });
    return AwaitPoolOutcome<Result>(std::move(finished), std::move(outcome));
}

} // namespace Quorbel::IO::Detail
