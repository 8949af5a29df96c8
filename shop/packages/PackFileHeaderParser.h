#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/IKeyReadable.h"
#include "core/cache/Node.h"
#include "core/cache/RecentlyUsedMemoryCache.h"
#include "core/files/WFile.h"
#include "shop/packages/HeaderInfo.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Shop {

// The headers of package files by package address. A header is parsed from
// the package cache's file for the address (downloading the package when it
// is not there) and kept in memory only while someone else holds it; every
// miss parses again. Requests of one address share one parse.
class PackFileHeaderParser {
public:
    using PackageSource = std::shared_ptr<IO::IKeyReadable<QString, std::optional<IO::WFile>>>;
    using Header = std::shared_ptr<HeaderInfo>;

    explicit PackFileHeaderParser(PackageSource packages);
    PackFileHeaderParser(const PackFileHeaderParser&) = delete;
    PackFileHeaderParser& operator=(const PackFileHeaderParser&) = delete;

    // The header of the package at key; null when the package has no header
    // or the package source has no file. Format faults raise
    // PackageFormatException (PackageHead).
    QCoro::Task<Header> GetHeaderInfoAsync(QString key, CancellationToken token);

    // Parses the head of one package file.
    static QCoro::Task<Header> ParseMetaItemsAsync(IO::WFile packFile, CancellationToken token);

private:
    class Source;

    std::shared_ptr<IO::RecentlyUsedMemoryCache<QString, HeaderInfo>> m_memCache;
    std::shared_ptr<IO::Node<QString, Header>> m_node;
};

} // namespace Quorbel::Shop
