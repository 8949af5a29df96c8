#pragma once

#include "api/records/shop/ShopItem.h"
#include "api/records/shop/ShopItemProps.h"
#include "api/records/community/BannerData.h"
#include "api/records/shop/HotShopCard.h"
#include "api/records/common/RecordJson.h"
#include "api/records/shop/ShopMiniItem.h"
#include "api/requests/PagingRequestController.h"
#include "api/requests/RequestController.h"
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "shop/catalogue/ShopBundlepHandlerArray.h"
#include "shop/catalogue/ShopCardHandlerArray.h"
#include "shop/catalogue/ShopHandlerArray.h"
#include "shop/catalogue/SharedRequest.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

#include <memory>
#include <optional>
#include <random>

namespace Quorbel {
class Merovant;
}

namespace Quorbel::Shop {

// The shop's access to the service's catalogue. One instance makes at most
// one catalogue request; every list it hands out is derived in memory from
// that one outcome, failures included, until the instance is dropped
// (CleanUp, a completed sign-in), which is how the catalogue is refreshed.
//
// With a stored list that has items, the first request answers from it at
// once and refreshes the stored list from the service in the background; the
// refreshed list is merged into the item objects already handed out.
//
// The same holds for the bundle list and the featured search: one request
// each per instance, shared, run without any caller's token. Banners, browse
// categories and hot cards are held once an answer brought entries; their
// failures are swallowed and the held list stays. Keyword searches, cards and
// similar items are asked anew on every call, each keyword search on a
// request object of its own, so overlapping searches never share parameters.
class ShopController : public std::enable_shared_from_this<ShopController> {
public:
    using Items = QList<std::shared_ptr<ShopItem>>;

    static inline const QString ShopRequestCachePath = QStringLiteral("shopPackagesResponceCacheQB");
    static inline const QString AdRemoverUid = QStringLiteral("ad_remover");
    // The text-art packages the editor supports, in catalogue order.
    static const QStringList avilableFonts;

    static std::shared_ptr<ShopController> Instance();
    // Drops the instance; the next Instance() starts over with no request made.
    static void CleanUp();
    // Drops the instance after every completed sign-in of client, keeping
    // whatever handler it had.
    static void AttachToSignIn(Merovant& client);

    ShopController();

    // Completes once the catalogue request has completed, starting it when
    // none was started; reports no failure.
    QCoro::Task<void> IsItemsHaveBeenGot(CancellationToken token);
    // The usable items; empty when the request failed.
    QCoro::Task<Items> GetItemsAsync();
    // The usable items in catalogue order, or the failed outcome itself.
    QCoro::Task<ShopOutcome> GetItemsAsync(CancellationToken token);
    // The outcome itself, unfiltered.
    QCoro::Task<ShopOutcome> GetAllItemsAsync(CancellationToken token);
    // Free, usable and not installed.
    QCoro::Task<ShopOutcome> GetFreeItemsAsync(CancellationToken token);
    // Installed, usable or not.
    QCoro::Task<ShopOutcome> GetOwnItemsAsync(CancellationToken token);
    // The New list's order (Sort).
    QCoro::Task<ShopOutcome> GetNewItemsAsync(CancellationToken token);
    // Items whose tags hold tag exactly; a failed request fails the task.
    QCoro::Task<ShopOutcome> GetThemeItems(QString tag, CancellationToken token);
    // The first item of the unfiltered outcome with that identifier; none on
    // any failure.
    QCoro::Task<std::shared_ptr<ShopItem>> GetShopItemByUid(QString uid);

    // The items similar to one item, for the item popup: GetSimilarItems of
    // the current instance, unless a test has set a lookup of its own.
    using SimilarItemsLookup = std::function<QCoro::Task<Items>(QStringList similarUids)>;
    static void SetSimilarItemsLookup(SimilarItemsLookup lookup);
    static QCoro::Task<Items> GetSimilarItemsAsync(QStringList similarUids);

    using Bundles = QList<std::shared_ptr<ShopBoundleMini>>;
    using Banners = Records::SharedList<BannerData>;
    using Categories = Records::SharedList<ShopMiniItem::CategoryData>;
    using HotCards = Records::SharedList<HotShopCard>;
    // The most GetSimilarItems hands out.
    static constexpr int MaxSimilarItems = 14;

    // The bundle list as it came; a failure the request raised fails every
    // call of the instance.
    QCoro::Task<ShopBundleOutcome> GetAllBundlesAsync(CancellationToken token);
    // The bundles that are not free (an empty list when all are), or the
    // shared outcome when it holds an error.
    QCoro::Task<ShopBundleOutcome> GetPaidBundlesAsync(CancellationToken token);
    // The first free bundle; none when there is none or the answer failed.
    QCoro::Task<std::shared_ptr<ShopBoundleMini>> GetFreeBundleAsync(CancellationToken token);

    // The held lists, asked for while none with entries is held; none until
    // an answer brought entries.
    QCoro::Task<Banners> GetShopBanner();
    QCoro::Task<Categories> GetShopBrowsList();
    // After the catalogue has come: each card's items are the catalogue items
    // its first content entry names, in catalogue order. isUpdate keeps an
    // empty held list without asking again.
    QCoro::Task<HotCards> GetShopHotList(bool isUpdate);
    // Whether the last request of that list failed (no answer, an error, an
    // unreadable one) rather than brought nothing; false once one succeeded.
    bool ShopBrowsListFailed() const { return static_cast<bool>(m_shopBrowsFailure); }
    bool ShopHotListFailed() const { return static_cast<bool>(m_shopHotFailure); }
    // What ended that request; none once one succeeded.
    const std::exception_ptr& ShopBrowsListFailure() const { return m_shopBrowsFailure; }
    const std::exception_ptr& ShopHotListFailure() const { return m_shopHotFailure; }

    // Usable items matching the keyword.
    QCoro::Task<ShopOutcome> GetSearchItems(QString q, CancellationToken token);
    // Usable featured items; one request per instance.
    QCoro::Task<ShopOutcome> GetFeaturedSearchItemsAsync(CancellationToken token);
    // The items listed under a card's key, unfiltered, install flags checked.
    QCoro::Task<ShopOutcome> GetSearchCardShowItems(QString q, CancellationToken token);
    QCoro::Task<ShopCardOutcome> GetSearchCardItems(CancellationToken token);
    // Up to MaxSimilarItems of the New list's items named by similarUids,
    // in that list's order, skipping packages already downloaded.
    QCoro::Task<Items> GetSimilarItems(QStringList similarUids, CancellationToken token);
    void ResetSimilars() { SimilarList.clear(); }

    QHash<QString, Records::SharedList<ShopItem>> SimilarList;

    static bool IsSatisfy(const ShopItem& item);
    static bool IsOnlyTextArtPropsContains(const ShopItemProps& props, const QString& uid);
    // The catalogue's price marker decides; the item record carries no price
    // yet, so every item counts as free until it does.
    static bool IsFree(const ShopItem& item);
    // Usable, not installed candidates in groups of six shuffled in place,
    // with up to two free candidates drawn to the top.
    static Items Sort(const Items& items);
    // The same with a generator of the caller's (a seeded one in tests).
    static Items Sort(const Items& items, std::mt19937& generator);

    RequestController& shopRequestController() { return m_shopRequestController; }
    PagingRequestController& shopBundleRequestController() { return m_shopBundleRequestController; }
    RequestController& shopSearchRequestController() { return m_shopSearchRequestController; }

private:
    QCoro::Task<ShopOutcome> SharedRequestAsync(CancellationToken token);
    static QCoro::Task<ShopOutcome> RunItemsRequest(std::shared_ptr<ShopController> self);
    static QCoro::Task<ShopBundleOutcome> DoBundleRequestAsync(std::shared_ptr<ShopController> self);
    static QCoro::Task<ShopOutcome> RunFeaturedSearch(std::shared_ptr<ShopController> self);
    QCoro::Task<ShopBundleOutcome> SharedBundlesAsync(CancellationToken token);
    // Sends controller and reads a search answer's "apps", checking each
    // item's install flag in turn; every failure ends in the outcome's Error.
    static QCoro::Task<ShopOutcome> DoSearchRequestAsync(std::shared_ptr<RequestController> controller,
                                                         CancellationToken token);
    // The received items in order, each install flag checked before the next.
    static QCoro::Task<Items> CheckedOneByOne(Items received);
    static ShopOutcome Usable(const ShopOutcome& outcome);
    QCoro::Task<ShopOutcome> DoRequestAsync();
    QCoro::Task<ShopOutcome> DoRequestAndSave();
    static QCoro::Task<Items> CheckItems(Items responce);
    static QCoro::Task<void> CheckInstallState(std::shared_ptr<ShopItem> item);
    template <typename Shuffle>
    static Items SortWith(const Items& items, Shuffle shuffle);
    template <typename Keep>
    QCoro::Task<ShopOutcome> FilteredAsync(CancellationToken token, Keep keep);

    RequestController m_shopRequestController;
    PagingRequestController m_shopBundleRequestController;
    // The featured search's own; keyword searches make one each.
    RequestController m_shopSearchRequestController;
    RequestController m_shopBannersRequestController;
    RequestController m_shopBrowsRequestController;
    RequestController m_shopHotRequestController;
    SharedRequest<ShopOutcome> m_items;
    SharedRequest<ShopBundleOutcome> m_bundles;
    SharedRequest<ShopOutcome> m_featured;
    Banners m_shopBanners;
    Categories m_shopBrowsItems;
    HotCards m_shopHotItems;
    std::exception_ptr m_shopBrowsFailure;
    std::exception_ptr m_shopHotFailure;
};

} // namespace Quorbel::Shop
