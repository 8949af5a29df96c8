#pragma once

#include "core/async/CancellationToken.h"
#include "core/files/WFile.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <exception>
#include <memory>
#include <optional>

namespace Quorbel::Shop {

// What the item popup and the bundle page ask of the package cache, by a
// package's download address. The program's is the shop's package cache;
// tests put their own in its place.
class IShopPackageCache {
public:
    // How far a running download has come; Total is -1 while the size is
    // not known.
    struct Progress {
        qint64 Received = 0;
        qint64 Total = -1;
    };

    virtual ~IShopPackageCache() = default;

    // A download of the address is running.
    virtual bool IsDownloading(const QString& url) const = 0;
    // The cache holds the address's package file.
    virtual QCoro::Task<bool> IsCachedAsync(QString url) = 0;
    // The package file, from the cache or downloaded into it; a request for
    // an address that is downloading joins that download. None, or a
    // failure, when it cannot be had.
    virtual QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString url) = 0;
    // The same, ended by the token: a download that only this request waits
    // for stops and leaves no file anywhere.
    virtual QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString url, CancellationToken token)
    {
        (void)token;
        return GetObjectAsync(std::move(url));
    }
    virtual QCoro::Task<void> DeleteFileAsync(QString url) = 0;
    // The address's package was found damaged in this run, or its file is
    // found damaged now (PackageCheck), in which case it is discarded
    // (DamagedPackages) before the answer. No by default.
    virtual QCoro::Task<bool> IsDamagedAsync(QString url)
    {
        (void)url;
        co_return false;
    }
    // The progress of the address's running download; none when none runs.
    virtual std::optional<Progress> DownloadProgress(const QString& url) const
    {
        (void)url;
        return std::nullopt;
    }

    // The same two questions of the current cache, a failure counting as no.
    static QCoro::Task<bool> TryIsCachedAsync(QString url);
    static QCoro::Task<bool> TryIsDamagedAsync(QString url);
    // Whether the package file could be had, from the cache or downloaded,
    // and else what the transfer or the cache raised (none when it brought
    // no file without a failure).
    struct FetchOutcome {
        bool Fetched = false;
        std::exception_ptr Failure;
    };
    static QCoro::Task<FetchOutcome> TryFetchAsync(QString url);
    static QCoro::Task<FetchOutcome> TryFetchAsync(QString url, CancellationToken token);

    // The shop's package cache unless another was set; null sets it back.
    static std::shared_ptr<IShopPackageCache> Current();
    static void SetCurrent(std::shared_ptr<IShopPackageCache> cache);
};

} // namespace Quorbel::Shop
