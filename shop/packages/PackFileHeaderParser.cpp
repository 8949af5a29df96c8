/*
 * Answers header requests through a cache node: a request goes to the memory cache and, on a miss,
 * to the nested source, which fetches the package file and parses its head. A source that has no
 * file and a package without header both come out as a null header, so a caller cannot tell the
 * two apart.
 */
#include "shop/packages/PackFileHeaderParser.h"

#include "shop/packages/PackageFile.h"
#include "shop/packages/PackageHead.h"

#include <QFile>

namespace Quorbel::Shop {

// The parse behind the memory cache: the package file, then its head.
class PackFileHeaderParser::Source final : public IO::IKeyReadable<QString, Header> {
public:
    explicit Source(PackageSource packages) : m_packages(std::move(packages)) {}

    QCoro::Task<Header> GetObjectAsync(QString key, CancellationToken token) override
    {
        token.ThrowIfCancellationRequested();
        auto fetching = m_packages->GetObjectAsync(key, token);
        const std::optional<IO::WFile> file = co_await fetching;
        if (!file)
            co_return Header();
        auto parsing = ParseMetaItemsAsync(*file, token);
        co_return co_await parsing;
    }

private:
    PackageSource m_packages;
};

PackFileHeaderParser::PackFileHeaderParser(PackageSource packages)
    : m_memCache(std::make_shared<IO::RecentlyUsedMemoryCache<QString, HeaderInfo>>()),
      m_node(std::make_shared<IO::Node<QString, Header>>(m_memCache))
{
    // With no strong references allowed, the cache holds a header only weakly. A larger count
    // would keep headers alive after their last user has let go.
    m_memCache->MaxStrongObjectsCount = 0;
    m_node->SecondaryReadSource = std::make_shared<Source>(std::move(packages));
}

QCoro::Task<PackFileHeaderParser::Header> PackFileHeaderParser::GetHeaderInfoAsync(QString key,
                                                                                  CancellationToken token)
{
    return m_node->GetObjectAsync(std::move(key), std::move(token));
}

QCoro::Task<PackFileHeaderParser::Header> PackFileHeaderParser::ParseMetaItemsAsync(IO::WFile packFile,
                                                                                    CancellationToken token)
{
    // The one point where this call can be cancelled: opening and parsing run straight through
    // without suspending.
    token.ThrowIfCancellationRequested();
    const std::unique_ptr<QFile> stream = OpenPackageFile(packFile);
    std::optional<HeaderInfo> head = PackageHead::Parse(*stream);
    co_return head ? std::make_shared<HeaderInfo>(std::move(*head)) : Header();
}

} // namespace Quorbel::Shop
