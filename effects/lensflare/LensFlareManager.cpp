/*
 * Turns a lens-flare package into a detail object holding its definition and component files. A
 * chooser answer enters at FromChooserResultAsync, which has the detail loaded and builds the
 * flare from its data. The definition is read from the package file handed in, while each
 * component finds its package again through the address stored in the data. Failures reach the
 * caller as exceptions, and the loading methods keep no state between calls.
 */
#include "effects/lensflare/LensFlareManager.h"

#include "api/records/shop/ShopItem.h"
#include "core/files/IOException.h"
#include "core/files/StoragePath.h"
#include "effects/lensflare/LensFlare.h"
#include "shop/packages/PackFileParser.h"
#include "shop/packages/ShopDownloader.h"

#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quorbel::Editor::Effects {

namespace {

const QString DefinitionEntry = QStringLiteral("info.json");

// The entry of a package, failing when the package has none of that name.
QCoro::Task<IO::WFile> EntryAsync(IO::WFile package, QString address, QString name, CancellationToken token)
{
    auto reading = Shop::PackFileParser::Instance().getFileStreamAsync(std::move(package), address, name, token);
    const std::optional<IO::WFile> entry = co_await reading;
    if (!entry)
        throw IO::IOException(QStringLiteral("Can't find file ") + name, name);
    co_return *entry;
}

} // namespace

LensFlareManager& LensFlareManager::Instance()
{
    static LensFlareManager instance;
    return instance;
}

QCoro::Task<Resources::LensFlareDetailData> LensFlareManager::GetLensFlareAsync(FlarePackage package,
                                                                              CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    if (!package.first)
        throw std::invalid_argument("GetLensFlareAsync needs a flare item");
    auto reading = EntryAsync(package.second, package.first->resource_url, DefinitionEntry, token);
    const IO::WFile definition = co_await reading;
    QFile file(definition.FileFullPath());
    if (!file.open(QIODevice::ReadOnly))
        throw IO::IOException(QStringLiteral("Cannot read ") + DefinitionEntry, file.fileName());
    const QByteArray bytes = file.readAll();
    Resources::LensFlareDetailData data;
    nlohmann::json::parse(bytes.constBegin(), bytes.constEnd()).get_to(data);
    co_return data;
}

QCoro::Task<std::shared_ptr<Resources::LensFlareDetail>> LensFlareManager::GetLensFlareDetailAsync(
    FlarePackage package, CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    auto reading = GetLensFlareAsync(package, token);
    auto data = std::make_shared<Resources::LensFlareDetailData>(co_await reading);
    // GetSvgStreamAsync finds the package through this address and throws when it is empty, so it
    // has to be set before the loop. GetLensFlareAsync has already refused a null package.first.
    data->resource_url = package.first->resource_url;
    for (qsizetype i = 0; i < data->components.size(); ++i) {
        // Entry names count from 1 while i counts from 0: a "vector" component at i = 0 is read
        // from "1.svg", one of another type at i = 1 from "2.jpg".
        const bool vector = data->components[i].type == u"vector";
        const QString name = QString::number(i + 1) + (vector ? QStringLiteral(".svg") : QStringLiteral(".jpg"));
        auto extracting = GetSvgStreamAsync(*data, name, token);
        data->ComponentnsFile.append(co_await extracting);
    }
    package.first->Data = data;
    // Data is set only after the last component was extracted, so a failure on the way leaves the
    // caller's detail as it was.
    co_return package.first;
}

QCoro::Task<IO::WFile> LensFlareManager::PackageFileAsync(QString resourceUrl)
{
    if (IO::StoragePath::IsPackagePath(resourceUrl))
        co_return IO::WFile(resourceUrl);
    // A cache miss is an error here, not a reason to start a download.
    auto finding = Shop::ShopDownloader::Instance().GetFromCacheAsync(resourceUrl);
    const std::optional<IO::WFile> cached = co_await finding;
    if (!cached)
        throw IO::FileNotFoundException(resourceUrl);
    co_return *cached;
}

QCoro::Task<IO::WFile> LensFlareManager::GetSvgStreamAsync(Resources::LensFlareDetailData data, QString itemId,
                                                          CancellationToken token)
{
    token.ThrowIfCancellationRequested();
    if (data.resource_url.isEmpty())
        throw std::invalid_argument("the lens flare names no package");
    auto finding = PackageFileAsync(data.resource_url);
    const IO::WFile package = co_await finding;
    auto reading = EntryAsync(package, data.resource_url, itemId, token);
    co_return co_await reading;
}

QString LensFlareManager::DownloadUri(const QString& id)
{
    // The id "a/b" ends the address as "flare_a%2Fb". The encoded text is plain ASCII, so
    // fromLatin1 loses nothing.
    return ShopItem::StaticContentBase() + QStringLiteral("lensflare/source/1024/flare_")
           + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QCoro::Task<std::optional<IO::WFile>> LensFlareManager::GetLensFlare()
{
    co_return std::nullopt;
}

QCoro::Task<std::shared_ptr<ILensFlare>> LensFlareManager::FromChooserResultAsync(Resources::DetailArgsPtr result)
{
    if (!result || !result->Item || !result->Result)
        throw std::invalid_argument("the lens-flare answer holds no flare");
    // The loader writes Data into this new detail, so the chooser's Item is left alone. What comes
    // back is the same detail with Data filled, which is why it can be dereferenced below.
    auto detail = std::make_shared<Resources::LensFlareDetail>(*result->Item);
    auto loading = GetLensFlareDetailAsync({detail, *result->Result}, CancellationToken::None());
    const std::shared_ptr<Resources::LensFlareDetail> loaded = co_await loading;
    co_return std::make_shared<LensFlare>(*loaded->Data);
}

} // namespace Quorbel::Editor::Effects
