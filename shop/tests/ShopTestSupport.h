#pragma once

#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "foundation/storage/StorageManager.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/ShopDownloader.h"

#include <QBuffer>

#include <nlohmann/json.hpp>

#include <string>

namespace Quorbel::Shop::Testing {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCommunityService;
using Quorbel::Testing::FakeRequest;
using Quorbel::Testing::FakeRequestSession;
using Quorbel::Testing::PumpUntil;
using Quorbel::Testing::Settle;

// Rethrows what ended a task that yields nothing.
template <typename Outcome>
void Succeeded(const Outcome& outcome)
{
    if (outcome.Exception())
        std::rethrow_exception(outcome.Exception());
}

inline const QString ItemsPath = QStringLiteral("/shop/items.json");

// The identifiers of items, in order.
inline QStringList Uids(const QList<std::shared_ptr<ShopItem>>& items)
{
    QStringList uids;
    for (const auto& item : items)
        uids << item->data()->shop_item_uid;
    return uids;
}

// A catalogue record: its identifier, its kind flags as the props_json text,
// its tags and its install flag.
inline nlohmann::json ItemJson(const std::string& uid, const std::string& props, bool installed = false,
                               nlohmann::json tags = nullptr)
{
    return {{"data", {{"shop_item_uid", uid}, {"name", "Name of " + uid}, {"props_json", props}}},
            {"tags", std::move(tags)},
            {"IsInstalled", installed}};
}

inline FakeAnswer CatalogueAnswer(const nlohmann::json& items, int delayMs = 0)
{
    FakeAnswer answer = FakeAnswer::Json({{"status", "success"}, {"response", items}});
    answer.DelayMs = delayMs;
    return answer;
}

// The fake service as the community service and as the static content host
// of the packages ("<base>shop/package_v1/<uid>").
class ShopServiceFixture {
public:
    ShopServiceFixture()
    {
        m_session->BaseAddress = m_service.BaseUrl();
        ShopItem::SetDefaultStaticContentBase(m_service.BaseUrl().toString());
    }

    QString PackagePath(const QString& uid) const { return QStringLiteral("/shop/package_v1/") + uid; }
    QString PackageUrl(const QString& uid) const { return m_service.Url(PackagePath(uid)).toString(); }

    void ServePackage(const QString& uid, QByteArray bytes, int delayMs = 0)
    {
        m_service.Route("GET", PackagePath(uid), [bytes, delayMs](const FakeRequest&) {
            FakeAnswer answer = FakeAnswer::Raw(bytes, 200, "application/octet-stream");
            answer.DelayMs = delayMs;
            return answer;
        });
    }

    // Puts a package file into the package cache as an install would.
    void PutPackage(const QString& url, const QByteArray& bytes)
    {
        QBuffer stream;
        stream.setData(bytes);
        stream.open(QIODevice::ReadOnly);
        auto storing = ShopDownloader::Instance().chain().disk()->CopyToCacheAsync(url, stream, CancellationToken::None());
        Succeeded(Settle(storing));
    }

    // Writes a catalogue list where the store keeps it, as an earlier run did.
    static void StoreCatalogue(const nlohmann::json& items)
    {
        auto writing = StorageManager<nlohmann::json>::Instance().SetValue(ShopItemsManager::ShopRequestCachePath, items);
        Succeeded(Settle(writing));
    }

    static void WaitForSaves()
    {
        auto waiting = ShopItemsManager::Instance()->WaitForSavesAsync();
        Succeeded(Settle(waiting));
    }

    // What a new run would find in the store.
    static std::optional<IShopItemsManager::Items> StoredAfterRestart()
    {
        ShopItemsManager restarted;
        auto loading = restarted.GetShopItems();
        return Settle(loading).Value();
    }

protected:
    FakeCommunityService m_service;
    std::shared_ptr<FakeRequestSession> m_session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> m_installed = FakeRequestSession::Install(m_session, 3000);
};

} // namespace Quorbel::Shop::Testing
