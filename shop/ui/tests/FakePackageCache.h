#pragma once

#include "core/async/TaskCompletionSource.h"
#include "shop/ui/IShopPackageCache.h"

#include <QHash>
#include <QSet>

#include <stdexcept>

namespace Quorbel::Shop::Testing {

// A package cache in memory. A fetch of an address not cached stays running
// until the test finishes it; fetches of one address join, as in the real
// cache.
class FakePackageCache final : public IShopPackageCache {
public:
    QSet<QString> cached;
    // Cached packages that no longer read: looking at one discards it.
    QSet<QString> damaged;
    bool failDeletion = false;
    // Fetches asked for, joined ones included.
    int fetches = 0;
    // Cache tests begun; while a gate is set, each waits for it to open.
    int cacheTests = 0;
    std::optional<TaskCompletionSource<void>> gate;

    bool IsDownloading(const QString& url) const override { return m_running.contains(url); }

    QCoro::Task<bool> IsCachedAsync(QString url) override
    {
        ++cacheTests;
        if (const auto waitFor = gate) {
            auto waiting = waitFor->Task();
            co_await waiting;
        }
        co_return cached.contains(url);
    }

    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString url) override
    {
        ++fetches;
        if (cached.contains(url))
            co_return IO::WFile(url);
        if (!m_running.contains(url))
            m_running.insert(url, {});
        auto waiting = m_running.value(url).Task();
        co_return co_await waiting;
    }

    QCoro::Task<bool> IsDamagedAsync(QString url) override
    {
        if (!damaged.remove(url))
            co_return false;
        cached.remove(url);
        co_return true;
    }

    QCoro::Task<void> DeleteFileAsync(QString url) override
    {
        if (failDeletion)
            throw std::runtime_error("the package file is in use");
        cached.remove(url);
        co_return;
    }

    // Ends the running fetch of url: the package arrives, or the transfer fails.
    void Finish(const QString& url, bool arrives)
    {
        if (arrives) {
            const auto running = m_running.take(url);
            cached.insert(url);
            running.TrySetResult(IO::WFile(url));
        } else {
            Fail(url, std::make_exception_ptr(std::runtime_error("the transfer broke off")));
        }
    }
    // Ends the running fetch of url with that failure.
    void Fail(const QString& url, std::exception_ptr failure) { m_running.take(url).TrySetException(failure); }

private:
    QHash<QString, TaskCompletionSource<std::optional<IO::WFile>>> m_running;
};

} // namespace Quorbel::Shop::Testing
