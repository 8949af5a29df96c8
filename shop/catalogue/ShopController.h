#pragma once

#include "api/records/ShopItem.h"
#include "api/records/ShopItemProps.h"
#include "api/requests/RequestController.h"
#include "core/async/CancellationToken.h"
#include "core/async/TaskCompletionSource.h"
#include "shop/catalogue/ShopHandlerArray.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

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
// The shared request runs without any caller's cancellation token: a caller
// that cancels gives up only its own wait.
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

    // The items similar to one item, for the item popup: the catalogue
    // items named by similarUids. The shop's search requests answer it once
    // they exist; until then the lookup the program sets (none: no similar
    // items at all).
    using SimilarItemsLookup = std::function<QCoro::Task<Items>(QStringList similarUids)>;
    static void SetSimilarItemsLookup(SimilarItemsLookup lookup);
    static QCoro::Task<Items> GetSimilarItemsAsync(QStringList similarUids);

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

private:
    QCoro::Task<ShopOutcome> SharedRequestAsync(CancellationToken token);
    QCoro::Task<void> RunSharedRequest();
    QCoro::Task<ShopOutcome> DoRequestAsync();
    QCoro::Task<ShopOutcome> DoRequestAndSave();
    static QCoro::Task<Items> CheckItems(Items responce);
    static QCoro::Task<void> CheckInstallState(std::shared_ptr<ShopItem> item);
    template <typename Shuffle>
    static Items SortWith(const Items& items, Shuffle shuffle);
    template <typename Keep>
    QCoro::Task<ShopOutcome> FilteredAsync(CancellationToken token, Keep keep);

    RequestController m_shopRequestController;
    bool m_requestStarted = false;
    ShopOutcome m_outcome;
    QList<TaskCompletionSource<ShopOutcome>> m_waiters;
};

} // namespace Quorbel::Shop
