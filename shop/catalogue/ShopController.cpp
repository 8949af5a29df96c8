/*
 * Fetches the shop's packages, bundles, banners, browse categories, hot cards and searches, and
 * turns the answers into lists for callers. Catalogue readers go through SharedRequestAsync, whose
 * joined run answers from the stored list or the service, and then filter or sort that outcome in
 * memory. IsSatisfy decides which items are usable, and the download cache decides which are
 * installed. Request failures mostly travel as an Error inside the outcome, while some methods
 * throw or return nothing instead. CleanUp can drop the instance while coroutines are suspended,
 * so those that need members after a wait hold a shared_ptr, and the controller must be owned by
 * one.
 */
#include "shop/catalogue/ShopController.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "api/answers/ResponceHandler.h"
#include "api/answers/ResponceHandlerArray.h"
#include "api/answers/UnexpectedRecordException.h"
#include "api/records/community/BannerItem.h"
#include "api/records/shop/ShopSearchData.h"
#include "api/client/Merovant.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "foundation/helpers/Ext.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/ShopDownloader.h"

#include <stdexcept>

namespace {
// The enclosing unnamed namespace keeps the category local to this source file; GetShopItemByUid
// logs the failures it swallows under it.
Q_LOGGING_CATEGORY(lcShopControllerCaught, "quorbel.shop.catalogue")
} // namespace

namespace Quorbel::Shop {
namespace {

// Returns a reference to the pointer itself, so Instance and CleanUp work on the same slot. The
// static is built on first use and starts out null.
std::shared_ptr<ShopController>& Slot()
{
    static std::shared_ptr<ShopController> instance;
    return instance;
}

// Holds the replacement lookup apart from the instance, so it survives CleanUp. An empty function
// means that none is set.
ShopController::SimilarItemsLookup& SimilarLookupSlot()
{
    static ShopController::SimilarItemsLookup lookup;
    return lookup;
}

// The match is exact and case-sensitive: "package_Velmar_font" is found, "package_velmar_font" is
// not.
bool IsAvailableFont(const QString& uid) { return ShopController::avilableFonts.contains(uid); }

} // namespace

// Membership decides whether a package whose only content is text art is usable at all. A text-art
// package left out of this list is filtered out before the catalogue is saved, so it also stays
// out of the lists built from it.
const QStringList ShopController::avilableFonts = {
    "package_comic_fonts",        "package_arcade_fonts",       "package_broadway_fonts",
    "package_scribble_fonts",     "package_parlor_fonts",       "package_rebel_fonts",
    "package_newspaper_fonts",    "package_Velmar_font",        "package_Velmar_font_2",
    "package_handscript_fonts",   "package_casual_fonts",       "package_fancy_fonts",
    "package_blocky_fonts",       "package_calligraphy_fonts",  "package_deco_fonts",
    "package_headline_fonts",     "package_bookish_fonts",      "package_3d_fonts",
    "package_tattoo_fonts",       "package_everyday_fonts",     "package_eclectic_fonts",
    "package_retro_fonts",        "package_ultra_fonts_1",      "package_ultra_fonts_2",
    "package_urban_fonts",        "package_chinese_simplified_fonts", "package_international_fonts",
    "package_kooky_fonts",        "package_haunted_fonts",      "package_varsity_fonts",
    "package_textart_3",          "package_wild_west_fonts",    "package_hollywood_fonts",
};

// Creation goes through make_shared because the methods call shared_from_this, which throws
// std::bad_weak_ptr on an object no shared_ptr owns.
std::shared_ptr<ShopController> ShopController::Instance()
{
    auto& instance = Slot();
    if (!instance)
        instance = std::make_shared<ShopController>();
    return instance;
}

// Gives up the slot's reference only. A request still running holds its own pointer and finishes
// on the old object, while the next Instance() builds a new one with empty held lists.
void ShopController::CleanUp() { Slot().reset(); }

// Wraps the handler already set on client instead of replacing it. The arguments are not examined
// here, so each call of the handler drops the instance. Attaching twice nests the wrappers, and
// CleanUp then runs twice per event.
void ShopController::AttachToSignIn(Merovant& client)
{
    auto previous = std::move(client.OnChangedHandler);
    client.OnChangedHandler = [previous](Merovant& sender, const LoginStateEventArgs& args) {
        // The earlier handler may be empty, and calling an empty std::function throws. It runs
        // before CleanUp, so an instance it creates or uses is dropped as well.
        if (previous)
            previous(sender, args);
        CleanUp();
    };
}

// Each list has a request controller of its own, so parameters set for one, such as the featured
// search's type, do not end up in another's request.
ShopController::ShopController()
    : m_shopRequestController(&QuorbelRequestUrlConstructor::GetShopItemsUrl, RequestController::Type::Get),
      m_shopBundleRequestController(&QuorbelRequestUrlConstructor::GetShopBundlesUrl, RequestController::Type::Get),
      m_shopSearchRequestController(&QuorbelRequestUrlConstructor::GetShopSearchUrl, RequestController::Type::Get),
      m_shopBannersRequestController(&QuorbelRequestUrlConstructor::GetBuunnersUrl, RequestController::Type::Get),
      m_shopBrowsRequestController(&QuorbelRequestUrlConstructor::GetShopBrowsUrl, RequestController::Type::Get),
      m_shopHotRequestController(&QuorbelRequestUrlConstructor::GetShopHotUrl, RequestController::Type::Get)
{
    // The paging names and the page size of 3 are set during construction, before the shared
    // bundle request can be started.
    m_shopBundleRequestController.PageSizeKey = QStringLiteral("limit");
    m_shopBundleRequestController.OffestKey = QStringLiteral("offset");
    m_shopBundleRequestController.SetPageSize(3);
}

// The first call starts the run and later calls join it. The token covers this caller's wait and
// is not handed to the run, so one caller giving up does not cancel the request for the others.
QCoro::Task<ShopOutcome> ShopController::SharedRequestAsync(CancellationToken token)
{
    const std::shared_ptr<ShopController> self = shared_from_this();
    return m_items.Join([self] { return RunItemsRequest(self); }, std::move(token));
}

// Static, with self taken by value: a coroutine copies its parameters into its frame, so the
// instance lives until the run ends. The lambda's capture alone would not ensure this, since it
// goes away with the lambda object.
QCoro::Task<ShopOutcome> ShopController::RunItemsRequest(std::shared_ptr<ShopController> self)
{
    auto requesting = self->DoRequestAsync();
    co_return co_await requesting;
}

QCoro::Task<ShopOutcome> ShopController::DoRequestAsync()
{
    try {
        auto loading = ShopItemsManager::Instance()->GetShopItems();
        const std::optional<Items> stored = co_await loading;
        // An empty stored list counts as no list. Otherwise a store once saved with no entries
        // would answer with nothing while the service has items.
        if (stored && !stored->isEmpty()) {
            auto refreshing = DoRequestAndSave();
            // The caller gets the stored items without waiting for the refresh. The refresh turns
            // its failures into an outcome that nobody reads, so a failed one leaves this answer
            // as it is.
            FireAndForget(std::move(refreshing)); // refreshes the stored list in the background
            co_return std::make_shared<ShopHandlerArray>(*stored);
        }
    } catch (const std::exception&) {
        // An unreadable store falls back to the service.
    }
    // Reached when the store is missing, empty or unreadable. It stands after the try block
    // because co_await is not allowed inside a catch handler.
    auto requesting = DoRequestAndSave();
    co_return co_await requesting;
}

QCoro::Task<ShopOutcome> ShopController::DoRequestAndSave()
{
    // Needed for the background refresh: RunItemsRequest ends as soon as the stored list is
    // returned, and its pointer goes with it. Without this one, CleanUp could destroy the
    // controller while its request is still under way. Unlike shared_from_this, lock() gives null
    // instead of throwing when no shared_ptr owns the object.
    const auto keepAlive = weak_from_this().lock();
    try {
        auto sending = m_shopRequestController.DoRequestAsync(CancellationToken::None());
        const HttpAnswer answer = co_await sending;
        const ResponceHandlerArray<ShopItem> handler(answer);
        if (handler.Error())
            co_return std::make_shared<ShopHandlerArray>(handler.Error());
        // The install checks finish before anything is filtered or saved.
        auto checking = CheckItems(handler.Response());
        const Items checked = co_await checking;
        Items usable;
        // Filtering comes before saving, so unusable packages from the service are not passed to
        // the store.
        for (const auto& item : checked) {
            if (item && IsSatisfy(*item))
                usable.append(item);
        }
        const auto& store = ShopItemsManager::Instance();
        auto saving = store->SetShopItems(usable);
        co_await saving;
        // Prefers the list the store holds after the save over the one just received, and falls
        // back to the received items when the store has none.
        co_return std::make_shared<ShopHandlerArray>(store->ShopItems().value_or(usable));
    } catch (...) {
        // Any exception becomes the outcome's Error, so joined callers read the failure from the
        // outcome instead of catching it.
        co_return std::make_shared<ShopHandlerArray>(std::current_exception());
    }
}

// Drops null entries and keeps the order. The cache lookups run one after another, so the time
// taken grows with the length of the list.
QCoro::Task<ShopController::Items> ShopController::CheckItems(Items responce)
{
    Items items;
    for (const auto& item : responce) {
        if (!item)
            continue;
        auto checking = CheckInstallState(item);
        co_await checking;
        items.append(item);
    }
    co_return items;
}

// An item counts as installed when the download cache has a file for its download URL. Taking the
// pointer by value keeps the item alive during the lookup. Items are shared between lists, so the
// new flag shows in each list that holds this one.
QCoro::Task<void> ShopController::CheckInstallState(std::shared_ptr<ShopItem> item)
{
    auto finding = ShopDownloader::Instance().GetFromCacheAsync(item->DownloadUrl());
    const std::optional<IO::WFile> file = co_await finding;
    item->set_IsInstalled(file.has_value());
}

bool ShopController::IsSatisfy(const ShopItem& item)
{
    const QString& uid = item.data()->shop_item_uid;
    // This test has to come first. IsOnlyTextArtPropsContains returns false for the ad remover,
    // and the negation below would then make it a usable package.
    if (uid == AdRemoverUid)
        return false;
    return !IsOnlyTextArtPropsContains(item.data()->props(), uid);
}

// True when a package offers nothing the shop can use, which is wider than the name says. With
// only has_textart set, "package_retro_fonts" gives false because the font is listed, while an
// unlisted identifier gives true. A package with no property set at all also gives true. One flag
// such as has_mask is enough for false, whatever the identifier.
bool ShopController::IsOnlyTextArtPropsContains(const ShopItemProps& props, const QString& uid)
{
    return !props.has_clipart && !props.has_collage_bg && !props.has_collage_frame && !props.has_frame
        && (!props.has_textart || !IsAvailableFont(uid)) && !props.has_mask && uid != AdRemoverUid;
}

bool ShopController::IsFree(const ShopItem& item)
{
    // HasData is asked first, so the price is read only from an item that has data. An item
    // without data counts as free.
    return !item.HasData() || !item.data()->price.has_value();
}

// Shared body of both Sort overloads; shuffle receives a list and mixes it in place. Mixing group
// by group means an item can move only within its own group, so early catalogue entries stay near
// the front before the free items are drawn.
template <typename Shuffle>
ShopController::Items ShopController::SortWith(const Items& items, Shuffle shuffle)
{
    Items candidates;
    for (const auto& item : items) {
        // Null items are dropped here, which lets the steps below dereference without checking.
        if (item && IsSatisfy(*item) && !item->IsInstalled())
            candidates.append(item);
    }
    // Groups of six keep the catalogue's rough order; each is mixed in place.
    QList<Items> groups = Ext::DevideBySize(candidates, 7);
    Items result;
    for (Items& group : groups) {
        shuffle(group);
        result.append(group);
    }
    Items free;
    for (const auto& item : result) {
        if (IsFree(*item))
            free.append(item);
    }
    // One free candidate alone changes nothing. Two give one item at index 0, and three or more
    // also fill index 1. The shuffle makes the choice random, and the second step relies on it
    // because three free items always pass this test too.
    if (free.size() >= 2) {
        shuffle(free);
        Ext::Replace(result, free[0], 0);
    }
    if (free.size() >= 3)
        Ext::Replace(result, free[1], 1);
    return result;
}

ShopController::Items ShopController::Sort(const Items& items)
{
    return SortWith(items, [](Items& list) { Ext::Shuffle(list); });
}

ShopController::Items ShopController::Sort(const Items& items, std::mt19937& generator)
{
    return SortWith(items, [&generator](Items& list) {
        // A Fisher-Yates shuffle: each position from the last down to 1 swaps with a random index
        // from 0 to itself. The signed index matters for an empty list, where it starts at -1 and
        // the loop does not run. The generator is captured by reference, so its state carries on
        // from one group to the next.
        for (qsizetype i = list.size() - 1; i > 0; --i)
            list.swapItemsAt(i, std::uniform_int_distribution<qsizetype>(0, i)(generator));
    });
}

// Builds a new list for each call and leaves the shared outcome untouched for other callers. The
// controller is used only before the first wait, so no pointer to it is held here.
template <typename Keep>
QCoro::Task<ShopOutcome> ShopController::FilteredAsync(CancellationToken token, Keep keep)
{
    auto requesting = SharedRequestAsync(std::move(token));
    const ShopOutcome outcome = co_await requesting;
    // A failed outcome is passed on as the same object, so the caller still finds the original
    // Error in it.
    if (outcome->Error() || !outcome->HasResponse())
        co_return outcome;
    Items kept;
    for (const auto& item : *outcome->ResponseList()) {
        if (item && keep(*item))
            kept.append(item);
    }
    co_return std::make_shared<ShopHandlerArray>(std::move(kept));
}

// Waits for the shared run and discards its outcome. GetShopHotList uses it to have the catalogue
// in place before it looks up items.
QCoro::Task<void> ShopController::IsItemsHaveBeenGot(CancellationToken token)
{
    auto requesting = SharedRequestAsync(std::move(token));
    co_await requesting;
}

// An empty list can mean a failed request or no usable items. Callers that need to tell them apart
// use the overload with a token.
QCoro::Task<ShopController::Items> ShopController::GetItemsAsync()
{
    auto requesting = GetItemsAsync(CancellationToken::None());
    const ShopOutcome outcome = co_await requesting;
    if (!outcome || outcome->Error() || !outcome->HasResponse())
        co_return Items();
    co_return outcome->Response();
}

QCoro::Task<ShopOutcome> ShopController::GetItemsAsync(CancellationToken token)
{
    return FilteredAsync(std::move(token), [](const ShopItem& item) { return IsSatisfy(item); });
}

// Hands out the shared outcome object itself, so a change made to it would reach the other callers
// as well.
QCoro::Task<ShopOutcome> ShopController::GetAllItemsAsync(CancellationToken token)
{
    return SharedRequestAsync(std::move(token));
}

QCoro::Task<ShopOutcome> ShopController::GetFreeItemsAsync(CancellationToken token)
{
    return FilteredAsync(std::move(token),
                         [](const ShopItem& item) { return IsFree(item) && IsSatisfy(item) && !item.IsInstalled(); });
}

// Leaves out IsSatisfy on purpose of the list: what is installed is shown even if the shop would
// no longer offer it.
QCoro::Task<ShopOutcome> ShopController::GetOwnItemsAsync(CancellationToken token)
{
    return FilteredAsync(std::move(token), [](const ShopItem& item) { return item.IsInstalled(); });
}

// Sorting happens on each call, not once per catalogue, so two calls can return the same items in
// a different order.
QCoro::Task<ShopOutcome> ShopController::GetNewItemsAsync(CancellationToken token)
{
    auto requesting = SharedRequestAsync(std::move(token));
    const ShopOutcome outcome = co_await requesting;
    if (outcome->Error() || !outcome->HasResponse())
        co_return outcome;
    co_return std::make_shared<ShopHandlerArray>(Sort(*outcome->ResponseList()));
}

// Throws where its sibling lists return a failed outcome, so callers need a try block around the
// wait. Items without tags are skipped.
QCoro::Task<ShopOutcome> ShopController::GetThemeItems(QString tag, CancellationToken token)
{
    auto requesting = SharedRequestAsync(std::move(token));
    const ShopOutcome outcome = co_await requesting;
    if (!outcome->HasResponse()) {
        // What ended the catalogue request, so the theme's page can say it.
        if (outcome->Error())
            std::rethrow_exception(outcome->Error());
        throw std::invalid_argument("the shop catalogue request failed");
    }
    Items kept;
    for (const auto& item : *outcome->ResponseList()) {
        if (item && item->tags && item->tags->contains(tag))
            kept.append(item);
    }
    co_return std::make_shared<ShopHandlerArray>(std::move(kept));
}

// Returns null both for an unknown identifier and for a failed request. A standard exception is
// logged and swallowed; one of another type still reaches the caller.
QCoro::Task<std::shared_ptr<ShopItem>> ShopController::GetShopItemByUid(QString uid)
{
    try {
        auto requesting = GetAllItemsAsync(CancellationToken::None());
        const ShopOutcome outcome = co_await requesting;
        if (!outcome->HasResponse())
            co_return std::shared_ptr<ShopItem>();
        for (const auto& item : *outcome->ResponseList()) {
            if (item && item->data()->shop_item_uid == uid)
                co_return item;
        }
    } catch (const std::exception& error) {
        qCInfo(lcShopControllerCaught) << "ShopController::GetShopItemByUid carried on after"
                                       << Quorbel::Diagnostics::ExceptionText(error);
    }
    co_return std::shared_ptr<ShopItem>();
}

void ShopController::SetSimilarItemsLookup(SimilarItemsLookup lookup) { SimilarLookupSlot() = std::move(lookup); }

QCoro::Task<ShopController::Items> ShopController::GetSimilarItemsAsync(QStringList similarUids)
{
    if (similarUids.isEmpty())
        co_return Items();
    // Copies the function into the coroutine's frame, so replacing the lookup during the wait does
    // not destroy the one that is running. An empty function tests false and leads to the instance
    // below.
    if (const SimilarItemsLookup lookup = SimilarLookupSlot()) {
        auto looking = lookup(std::move(similarUids));
        co_return co_await looking;
    }
    // The pointer from Instance() may be gone after this statement; GetSimilarItems keeps the
    // instance alive by itself. Its exceptions pass through to the caller.
    auto finding = Instance()->GetSimilarItems(std::move(similarUids), CancellationToken::None());
    co_return co_await finding;
}

// --- bundles ---

QCoro::Task<ShopBundleOutcome> ShopController::DoBundleRequestAsync(std::shared_ptr<ShopController> self)
{
    // A failure raised here (no connection) is the shared outcome: it fails
    // every bundle call of the instance.
    auto sending = self->m_shopBundleRequestController.DoRequestAsync(CancellationToken::None());
    const HttpAnswer answer = co_await sending;
    const ResponceHandlerArray<ShopBoundleMini> handler(answer);
    if (handler.Error())
        co_return std::make_shared<ShopBundlepHandlerArray>(handler.Error());
    co_return std::make_shared<ShopBundlepHandlerArray>(handler.Response());
}

// Works like SharedRequestAsync, with one difference: the run does not catch exceptions, so a
// thrown failure reaches the joined callers as an exception and not as an Error.
QCoro::Task<ShopBundleOutcome> ShopController::SharedBundlesAsync(CancellationToken token)
{
    const std::shared_ptr<ShopController> self = shared_from_this();
    return m_bundles.Join([self] { return DoBundleRequestAsync(self); }, std::move(token));
}

QCoro::Task<ShopBundleOutcome> ShopController::GetAllBundlesAsync(CancellationToken token)
{
    return SharedBundlesAsync(std::move(token));
}

QCoro::Task<ShopBundleOutcome> ShopController::GetPaidBundlesAsync(CancellationToken token)
{
    auto requesting = SharedBundlesAsync(std::move(token));
    const ShopBundleOutcome outcome = co_await requesting;
    if (outcome->Error())
        co_return outcome;
    Bundles paid;
    for (const auto& bundle : outcome->Response()) {
        if (bundle && !bundle->IsFree())
            paid.append(bundle);
    }
    co_return std::make_shared<ShopBundlepHandlerArray>(std::move(paid));
}

// An Error in the outcome gives null, the same as having no free bundle, but an exception raised
// by the request itself is not caught here.
QCoro::Task<std::shared_ptr<ShopBoundleMini>> ShopController::GetFreeBundleAsync(CancellationToken token)
{
    auto requesting = SharedBundlesAsync(std::move(token));
    const ShopBundleOutcome outcome = co_await requesting;
    if (!outcome->Error()) {
        for (const auto& bundle : outcome->Response()) {
            if (bundle && bundle->IsFree())
                co_return bundle;
        }
    }
    co_return std::shared_ptr<ShopBoundleMini>();
}

// --- banners, browse categories, hot cards ---

QCoro::Task<ShopController::Banners> ShopController::GetShopBanner()
{
    const auto keepAlive = shared_from_this();
    // Only a list with entries ends the asking. Calls that overlap before the first answer are not
    // joined here, so each goes on to the request.
    if (m_shopBanners && !m_shopBanners->isEmpty())
        co_return Banners(m_shopBanners); // a copy: the list stays held
    try {
        auto sending = m_shopBannersRequestController.DoRequestAsync(CancellationToken::None());
        const HttpAnswer answer = co_await sending;
        const ResponceHandlerArray<BannerItem> handler(answer);
        const auto items = handler.Response();
        if (!handler.Error() && !items.isEmpty()) {
            auto banners = std::make_shared<QList<std::shared_ptr<BannerData>>>();
            for (const auto& item : items) {
                if (item && item->data)
                    banners->append(item->data);
            }
            // Puts a new list in place and does not edit the held one, so lists handed out earlier
            // keep their contents.
            m_shopBanners = std::move(banners);
        }
    } catch (const std::exception&) {
        // The held list stays.
    }
    co_return Banners(m_shopBanners); // a copy: the list stays held
}

QCoro::Task<ShopController::Categories> ShopController::GetShopBrowsList()
{
    const auto keepAlive = shared_from_this();
    if (m_shopBrowsItems && !m_shopBrowsItems->isEmpty())
        co_return Categories(m_shopBrowsItems);
    try {
        auto sending = m_shopBrowsRequestController.DoRequestAsync(CancellationToken::None());
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<ShopMiniItem::ShopCategoryData> handler(answer);
        const auto& result = handler.Result();
        // Three cases: an error in the answer is kept, an answer without a readable record becomes
        // UnexpectedRecordException, and anything else clears the failure. A record with empty
        // data is therefore no failure, yet it leaves the held list unchanged.
        m_shopBrowsFailure = handler.Error() ? handler.Error()
                             : !result       ? std::make_exception_ptr(UnexpectedRecordException())
                                             : std::exception_ptr();
        if (!handler.Error() && result && result->data && !result->data->isEmpty())
            m_shopBrowsItems = std::make_shared<QList<std::shared_ptr<ShopMiniItem::CategoryData>>>(*result->data);
    } catch (const std::exception&) {
        // The held list stays.
        m_shopBrowsFailure = std::current_exception();
    }
    co_return Categories(m_shopBrowsItems);
}

QCoro::Task<ShopController::HotCards> ShopController::GetShopHotList(bool isUpdate)
{
    const auto keepAlive = shared_from_this();
    // The cards name catalogue items by identifier.
    auto catalogue = IsItemsHaveBeenGot(CancellationToken::None());
    co_await catalogue;
    // With nothing held, the service is asked whatever isUpdate says. The flag matters only for a
    // held list without entries, which can come from an answer made up of null cards.
    if (m_shopHotItems && (!m_shopHotItems->isEmpty() || isUpdate))
        co_return HotCards(m_shopHotItems);
    try {
        auto sending = m_shopHotRequestController.DoRequestAsync(CancellationToken::None());
        const HttpAnswer answer = co_await sending;
        const ResponceHandlerArray<HotShopCard> handler(answer);
        const auto cards = handler.Response();
        m_shopHotFailure = handler.Error();
        if (!handler.Error() && !cards.isEmpty()) {
            auto held = std::make_shared<QList<std::shared_ptr<HotShopCard>>>();
            for (const auto& card : cards) {
                if (!card)
                    continue;
                // Only the first data entry is read. A card without one is still kept, just with
                // no items set here, and missing content gives an empty identifier list.
                if (card->data && !card->data->isEmpty() && card->data->first()) {
                    const QStringList uids = card->data->first()->content.value_or(QStringList());
                    // The lookup happens once and its result stays with the held card; later calls
                    // return the card without looking again.
                    card->set_ShopItems(std::make_shared<Items>(ShopItemsManager::Instance()->GetItemsByUids(uids)));
                }
                held->append(card);
            }
            m_shopHotItems = std::move(held);
        }
    } catch (const std::exception&) {
        // The held list stays.
        m_shopHotFailure = std::current_exception();
    }
    co_return HotCards(m_shopHotItems);
}

// --- searches ---

QCoro::Task<ShopOutcome> ShopController::DoSearchRequestAsync(std::shared_ptr<RequestController> controller,
                                                              CancellationToken token)
{
    // Covers the sending, the reading and the install checks, so a cancellation or a lost
    // connection also ends as an Error. The controller is a shared_ptr held by this frame and so
    // outlives the request.
    try {
        auto sending = controller->DoRequestAsync(token);
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<ShopSearchData> handler(answer);
        if (handler.Error())
            co_return std::make_shared<ShopHandlerArray>(handler.Error());
        // An answer without a result or without apps counts as a successful search that found
        // nothing.
        const Items apps = handler.Result() && handler.Result()->apps() ? *handler.Result()->apps() : Items();
        auto checking = CheckedOneByOne(apps);
        co_return std::make_shared<ShopHandlerArray>(co_await checking);
    } catch (...) {
        co_return std::make_shared<ShopHandlerArray>(std::current_exception());
    }
}

QCoro::Task<ShopController::Items> ShopController::CheckedOneByOne(Items received)
{
    Items items;
    for (const auto& item : received) {
        if (!item)
            continue;
        items.append(item);
        auto checking = CheckInstallState(item);
        co_await checking;
    }
    co_return items;
}

// Copies the usable items into a new outcome. This matters for the featured search, whose
// unfiltered outcome is shared by its callers; a failed outcome is returned as it is.
ShopOutcome ShopController::Usable(const ShopOutcome& outcome)
{
    if (outcome->Error())
        return outcome;
    Items usable;
    for (const auto& item : outcome->Response()) {
        if (item && IsSatisfy(*item))
            usable.append(item);
    }
    return std::make_shared<ShopHandlerArray>(std::move(usable));
}

QCoro::Task<ShopOutcome> ShopController::GetSearchItems(QString q, CancellationToken token)
{
    // A request object of its own: a featured search or a later keyword that
    // starts while this one runs cannot change what it sends.
    auto controller = std::make_shared<RequestController>(&QuorbelRequestUrlConstructor::GetShopSearchUrl,
                                                          RequestController::Type::Get);
    controller->Parameters().Set(QStringLiteral("q"), q);
    auto searching = DoSearchRequestAsync(std::move(controller), std::move(token));
    co_return Usable(co_await searching);
}

QCoro::Task<ShopOutcome> ShopController::RunFeaturedSearch(std::shared_ptr<ShopController> self)
{
    // The search object lives with the instance, which this call keeps.
    std::shared_ptr<RequestController> controller(self, &self->m_shopSearchRequestController);
    auto searching = DoSearchRequestAsync(std::move(controller), CancellationToken::None());
    co_return co_await searching;
}

QCoro::Task<ShopOutcome> ShopController::GetFeaturedSearchItemsAsync(CancellationToken token)
{
    // Has to be set before Join, since joining may start the request at once. Later calls set the
    // same value again.
    m_shopSearchRequestController.SetRequestProparties(
        RequestParameters{{QStringLiteral("type"), QStringLiteral("featured")}});
    const std::shared_ptr<ShopController> self = shared_from_this();
    auto searching = m_featured.Join([self] { return RunFeaturedSearch(self); }, std::move(token));
    co_return Usable(co_await searching);
}

QCoro::Task<ShopOutcome> ShopController::GetSearchCardShowItems(QString q, CancellationToken token)
{
    try {
        // The controller is a local of the coroutine, so it lives until the answer is read, and
        // overlapping calls each have their own query.
        RequestController controller(&QuorbelRequestUrlConstructor::GetShopCardItemUrl, RequestController::Type::Get);
        controller.Parameters().Set(QStringLiteral("query"), q);
        auto sending = controller.DoRequestAsync(token);
        const HttpAnswer answer = co_await sending;
        const ResponceHandlerArray<ShopItem> handler(answer);
        if (handler.Error())
            co_return std::make_shared<ShopHandlerArray>(handler.Error());
        auto checking = CheckedOneByOne(handler.Response());
        co_return std::make_shared<ShopHandlerArray>(co_await checking);
    } catch (...) {
        co_return std::make_shared<ShopHandlerArray>(std::current_exception());
    }
}

// The cards are returned as they came: null entries are not removed and no install state is
// checked.
QCoro::Task<ShopCardOutcome> ShopController::GetSearchCardItems(CancellationToken token)
{
    try {
        RequestController controller(&QuorbelRequestUrlConstructor::GetShopSearchCardUrl,
                                     RequestController::Type::Get);
        controller.Parameters().Set(QStringLiteral("type"), QStringLiteral("search"));
        auto sending = controller.DoRequestAsync(token);
        const HttpAnswer answer = co_await sending;
        const ResponceHandlerArray<ShopCard> handler(answer);
        if (handler.Error())
            co_return std::make_shared<ShopCardHandlerArray>(handler.Error());
        co_return std::make_shared<ShopCardHandlerArray>(handler.Response());
    } catch (...) {
        co_return std::make_shared<ShopCardHandlerArray>(std::current_exception());
    }
}

// Works on the New list, which is shuffled on each call. When more than 14 items match, different
// calls can therefore return different ones.
QCoro::Task<ShopController::Items> ShopController::GetSimilarItems(QStringList similarUids, CancellationToken token)
{
    const auto keepAlive = shared_from_this();
    auto listing = GetNewItemsAsync(std::move(token));
    const ShopOutcome outcome = co_await listing;
    // Throws for any outcome without a list. The message is fixed and does not carry the outcome's
    // own Error.
    if (!outcome->HasResponse())
        throw std::invalid_argument("the shop catalogue request failed");
    Items similar;
    for (const auto& item : *outcome->ResponseList()) {
        if (!item || !similarUids.contains(item->data()->shop_item_uid))
            continue;
        // The New list already leaves out items flagged as installed, but a package may have been
        // downloaded since that flag was set, so the cache is asked again.
        auto finding = ShopDownloader::Instance().GetFromCacheAsync(item->DownloadUrl());
        const std::optional<IO::WFile> cached = co_await finding;
        if (cached)
            continue;
        similar.append(item);
        // Stopping here also saves the remaining cache lookups. With 20 matches of which 3 are
        // cached, the first 14 of the other 17 are returned.
        if (similar.size() == MaxSimilarItems)
            break;
    }
    co_return similar;
}

} // namespace Quorbel::Shop
