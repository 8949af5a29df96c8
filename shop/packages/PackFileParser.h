#pragma once

#include "core/async/CancellationToken.h"
#include "core/cache/Node.h"
#include "core/files/WFile.h"
#include "shop/packages/HeaderInfo.h"
#include "shop/packages/PackFileHeaderParser.h"
#include "shop/packages/PresentFileCache.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace Quorbel::Shop {

// Reads single entries out of package files (PackageHead describes the
// format) without unpacking them: each entry is cut out once into the entry
// cache "shoppackagesQB" (200 files, least recently used go first) and served
// from there afterwards. Requests of one entry share one extraction.
class PackFileParser {
public:
    using FileNode = IO::Node<QString, std::optional<IO::WFile>>;

    static inline const QString CacheFolder = QStringLiteral("shoppackagesQB");
    static constexpr std::int32_t MaxItemCount = 200;

    // On the package cache of ShopDownloader.
    static PackFileParser& Instance();
    explicit PackFileParser(PackFileHeaderParser::PackageSource packages);
    PackFileParser(const PackFileParser&) = delete;
    PackFileParser& operator=(const PackFileParser&) = delete;

    // The entry `name` of the package `file`, whose address (the package
    // cache's key, which the header is read under) is filePath; none when
    // the package has no such entry. A package without header, a format
    // fault or a forbidden name fails with PackageFormatException.
    QCoro::Task<std::optional<IO::WFile>> getFileStreamAsync(IO::WFile file, QString filePath, QString name,
                                                             CancellationToken token);

    // The first entry of that exact name (case-sensitive), in header order.
    static std::optional<MetaItm> getMetaItemByName(const QString& name, const HeaderInfo& headerInfo);
    // Copies the entry's bytes into a new temporary file; the copy itself is
    // not cancellable.
    static QCoro::Task<IO::WFile> getFileByMetaItemAsync(IO::WFile file, MetaItm metaItm, std::int64_t fileStart,
                                                        CancellationToken token);

    PackFileHeaderParser& headerParser() { return *m_headerParser; }
    const std::shared_ptr<IO::DiskCache>& diskCache() const { return m_cache->Disk(); }

private:
    class Extractor;

    std::shared_ptr<PackFileHeaderParser> m_headerParser;
    std::shared_ptr<PresentFileCache> m_cache;
    std::shared_ptr<FileNode> m_node;
};

} // namespace Quorbel::Shop
