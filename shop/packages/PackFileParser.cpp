/*
 * Serves one entry of a package as a file of its own. A request is packed into a text key and put
 * to the cache node; on a miss the nested extractor unpacks the key, gets the header, finds the
 * entry by name and copies its byte range into a temporary file. The key is all the extractor
 * receives about the request, so it has to carry the file path, the entry name and the package
 * address together.
 */
#include "shop/packages/PackFileParser.h"

#include "core/cache/DiskCacheRegistry.h"
#include "core/files/IOException.h"
#include "core/files/TempStream.h"
#include "shop/packages/PackFileItem.h"
#include "shop/packages/PackageFile.h"
#include "shop/packages/PackageEntryName.h"
#include "shop/packages/PackageFormatException.h"
#include "shop/packages/ShopDownloader.h"

#include <QFile>

namespace Quorbel::Shop {

// The source behind the entry cache: header, lookup, extraction.
class PackFileParser::Extractor final : public IO::IKeyReadable<QString, std::optional<IO::WFile>> {
public:
    explicit Extractor(std::shared_ptr<PackFileHeaderParser> headers) : m_headers(std::move(headers)) {}

    QCoro::Task<std::optional<IO::WFile>> GetObjectAsync(QString key, CancellationToken token) override
    {
        const PackFileItem item = PackFileItem::Parse(key);
        token.ThrowIfCancellationRequested();
        auto reading = m_headers->GetHeaderInfoAsync(item.HeaderPath, token);
        const PackFileHeaderParser::Header header = co_await reading;
        // Null stands for a package without header as well as for a source that has no file. Both
        // end in this exception, while a name the header lacks gives an empty result.
        if (!header)
            throw PackageFormatException(QStringLiteral("Package %1 has no header").arg(item.HeaderPath));
        const std::optional<MetaItm> meta = getMetaItemByName(item.ItemName, *header);
        if (!meta)
            co_return std::nullopt;
        token.ThrowIfCancellationRequested();
        auto copying = getFileByMetaItemAsync(IO::WFile(item.FilePath), *meta, header->fileStartPos, token);
        co_return co_await copying;
    }

private:
    std::shared_ptr<PackFileHeaderParser> m_headers;
};

// A function-local static: built once on the first call, even when several threads arrive
// together, and bound to the shop downloader's node.
PackFileParser& PackFileParser::Instance()
{
    static PackFileParser instance(ShopDownloader::Instance().node());
    return instance;
}

PackFileParser::PackFileParser(PackFileHeaderParser::PackageSource packages)
    : m_headerParser(std::make_shared<PackFileHeaderParser>(std::move(packages))),
      m_cache(std::make_shared<PresentFileCache>(IO::DiskCacheRegistry::GetDiskCache(CacheFolder, MaxItemCount))),
      m_node(std::make_shared<FileNode>(m_cache))
{
    // The extractor shares the header parser that headerParser() hands out, so both work on one
    // header cache.
    m_node->SecondaryReadSource = std::make_shared<Extractor>(m_headerParser);
}

QCoro::Task<std::optional<IO::WFile>> PackFileParser::getFileStreamAsync(IO::WFile file, QString filePath,
                                                                         QString name, CancellationToken token)
{
    // Tested before the key is built, so a forbidden name fails before the cache or the package
    // source is asked.
    PackageEntryName::Check(name);
    token.ThrowIfCancellationRequested();
    const QString key = PackFileItem{file.FilePath(), name, filePath}.ToString();
    auto reading = m_node->GetObjectAsync(key, token);
    co_return co_await reading;
}

std::optional<MetaItm> PackFileParser::getMetaItemByName(const QString& name, const HeaderInfo& headerInfo)
{
    for (const MetaItm& item : headerInfo.metaItems) {
        if (item.name == name)
            return item;
    }
    return std::nullopt;
}

QCoro::Task<IO::WFile> PackFileParser::getFileByMetaItemAsync(IO::WFile file, MetaItm metaItm,
                                                              std::int64_t fileStart, CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    const std::unique_ptr<QFile> opened = OpenPackageFile(file);
    QFile& stream = *opened;
    const QString path = stream.fileName();
    // The sum is formed in 64 bits, so a large 32-bit start cannot wrap. With fileStart 40, start
    // 100 and size 50, the entry covers bytes 140 to 189 and the file must hold at least 190; an
    // entry ending exactly at the file's end is accepted.
    const std::int64_t position = fileStart + metaItm.start;
    if (metaItm.start < 0 || metaItm.size < 0 || position + metaItm.size > stream.size())
        throw PackageFormatException(QStringLiteral("Package entry \"%1\" runs past the end of the file").arg(metaItm.name));
    if (!stream.seek(position))
        throw IO::IOException(QStringLiteral("Cannot read package file %1").arg(path), path);
    // The open file belongs to this coroutine's frame, so it stays open until the awaited copy has
    // finished reading from it.
    auto copying = IO::TempStream::CopyToTempFileAsync(stream, CancellationToken::None(), metaItm.size);
    co_return co_await copying;
}

} // namespace Quorbel::Shop
