#include "shop/catalogue/ShopController.h"

#include "api/answers/ResponceHandlerArray.h"
#include "api/client/Merovant.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "shell/helpers/Ext.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/ShopDownloader.h"

#include <stdexcept>

namespace Quorbel::Shop {
namespace {

std::shared_ptr<ShopController>& Slot()
{
    static std::shared_ptr<ShopController> instance;
    return instance;
}

ShopController::SimilarItemsLookup& SimilarLookupSlot()
{
    static ShopController::SimilarItemsLookup lookup;
    return lookup;
}

bool IsAvailableFont(const QString& uid) { return ShopController::avilableFonts.contains(uid); }

} // namespace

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

std::shared_ptr<ShopController> ShopController::Instance()
{
    auto& instance = Slot();
    if (!instance)
        instance = std::make_shared<ShopController>();
    return instance;
}

void ShopController::CleanUp() { Slot().reset(); }

void ShopController::AttachToSignIn(Merovant& client)
{
    auto previous = std::move(client.OnChangedHandler);
    client.OnChangedHandler = [previous](Merovant& sender, const LoginStateEventArgs& args) {
        if (previous)
            previous(sender, args);
        CleanUp();
    };
}

ShopController::ShopController()
    : m_shopRequestController(&QuorbelRequestUrlConstructor::GetShopItemsUrl, RequestController::Type::Get)
{
}

QCoro::Task<ShopOutcome> ShopController::SharedRequestAsync(CancellationToken token)
{
    if (!m_requestStarted) {
        m_requestStarted = true;
        FireAndForget(RunSharedRequest()); // shared by every caller; runs to its end whoever stops waiting
    }
    if (m_outcome)
        co_return ShopOutcome(m_outcome); // a copy: co_return would move the member out
    token.ThrowIfCancellationRequested();
    const TaskCompletionSource<ShopOutcome> wait;
    m_waiters.append(wait);
    const CancellationTokenRegistration registration = token.Register(
        [wait] { wait.TrySetException(std::make_exception_ptr(OperationCanceledException())); });
    auto waiting = wait.Task();
    co_return co_await waiting;
}

QCoro::Task<void> ShopController::RunSharedRequest()
{
    const auto keepAlive = weak_from_this().lock();
    auto requesting = DoRequestAsync();
    ShopOutcome outcome = co_await requesting;
    m_outcome = outcome;
    for (const auto& waiter : std::exchange(m_waiters, {}))
        waiter.TrySetResult(outcome);
}

QCoro::Task<ShopOutcome> ShopController::DoRequestAsync()
{
    try {
        auto loading = ShopItemsManager::Instance()->GetShopItems();
        const std::optional<Items> stored = co_await loading;
        if (stored && !stored->isEmpty()) {
            FireAndForget(DoRequestAndSave()); // refreshes the stored list in the background
            co_return std::make_shared<ShopHandlerArray>(*stored);
        }
    } catch (const std::exception&) {
        // An unreadable store falls back to the service.
    }
    auto requesting = DoRequestAndSave();
    co_return co_await requesting;
}

QCoro::Task<ShopOutcome> ShopController::DoRequestAndSave()
{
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
        for (const auto& item : checked) {
            if (item && IsSatisfy(*item))
                usable.append(item);
        }
        const auto& store = ShopItemsManager::Instance();
        auto saving = store->SetShopItems(usable);
        co_await saving;
        co_return std::make_shared<ShopHandlerArray>(store->ShopItems().value_or(usable));
    } catch (...) {
        co_return std::make_shared<ShopHandlerArray>(std::current_exception());
    }
}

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

QCoro::Task<void> ShopController::CheckInstallState(std::shared_ptr<ShopItem> item)
{
    auto finding = ShopDownloader::Instance().GetFromCacheAsync(item->DownloadUrl());
    const std::optional<IO::WFile> file = co_await finding;
    item->set_IsInstalled(file.has_value());
}

bool ShopController::IsSatisfy(const ShopItem& item)
{
    const QString& uid = item.data()->shop_item_uid;
    if (uid == AdRemoverUid)
        return false;
    return !IsOnlyTextArtPropsContains(item.data()->props(), uid);
}

bool ShopController::IsOnlyTextArtPropsContains(const ShopItemProps& props, const QString& uid)
{
    return !props.has_clipart && !props.has_collage_bg && !props.has_collage_frame && !props.has_frame
        && (!props.has_textart || !IsAvailableFont(uid)) && !props.has_mask && uid != AdRemoverUid;
}

bool ShopController::IsFree(const ShopItem& item)
{
    return !item.HasData() || !item.data()->price.has_value();
}

template <typename Shuffle>
ShopController::Items ShopController::SortWith(const Items& items, Shuffle shuffle)
{
    Items candidates;
    for (const auto& item : items) {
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
        for (qsizetype i = list.size() - 1; i > 0; --i)
            list.swapItemsAt(i, std::uniform_int_distribution<qsizetype>(0, i)(generator));
    });
}

template <typename Keep>
QCoro::Task<ShopOutcome> ShopController::FilteredAsync(CancellationToken token, Keep keep)
{
    auto requesting = SharedRequestAsync(std::move(token));
    const ShopOutcome outcome = co_await requesting;
    if (outcome->Error() || !outcome->HasResponse())
        co_return outcome;
    Items kept;
    for (const auto& item : *outcome->ResponseList()) {
        if (item && keep(*item))
            kept.append(item);
    }
    co_return std::make_shared<ShopHandlerArray>(std::move(kept));
}

QCoro::Task<void> ShopController::IsItemsHaveBeenGot(CancellationToken token)
{
    auto requesting = SharedRequestAsync(std::move(token));
    co_await requesting;
}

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

QCoro::Task<ShopOutcome> ShopController::GetAllItemsAsync(CancellationToken token)
{
    return SharedRequestAsync(std::move(token));
}

QCoro::Task<ShopOutcome> ShopController::GetFreeItemsAsync(CancellationToken token)
{
    return FilteredAsync(std::move(token),
                         [](const ShopItem& item) { return IsFree(item) && IsSatisfy(item) && !item.IsInstalled(); });
}

QCoro::Task<ShopOutcome> ShopController::GetOwnItemsAsync(CancellationToken token)
{
    return FilteredAsync(std::move(token), [](const ShopItem& item) { return item.IsInstalled(); });
}

QCoro::Task<ShopOutcome> ShopController::GetNewItemsAsync(CancellationToken token)
{
    auto requesting = SharedRequestAsync(std::move(token));
    const ShopOutcome outcome = co_await requesting;
    if (outcome->Error() || !outcome->HasResponse())
        co_return outcome;
    co_return std::make_shared<ShopHandlerArray>(Sort(*outcome->ResponseList()));
}

QCoro::Task<ShopOutcome> ShopController::GetThemeItems(QString tag, CancellationToken token)
{
    auto requesting = SharedRequestAsync(std::move(token));
    const ShopOutcome outcome = co_await requesting;
    if (!outcome->HasResponse())
        throw std::invalid_argument("the shop catalogue request failed");
    Items kept;
    for (const auto& item : *outcome->ResponseList()) {
        if (item && item->tags && item->tags->contains(tag))
            kept.append(item);
    }
    co_return std::make_shared<ShopHandlerArray>(std::move(kept));
}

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
    } catch (const std::exception&) {
    }
    co_return std::shared_ptr<ShopItem>();
}

void ShopController::SetSimilarItemsLookup(SimilarItemsLookup lookup) { SimilarLookupSlot() = std::move(lookup); }

QCoro::Task<ShopController::Items> ShopController::GetSimilarItemsAsync(QStringList similarUids)
{
    const SimilarItemsLookup lookup = SimilarLookupSlot();
    if (!lookup || similarUids.isEmpty())
        co_return Items();
    auto looking = lookup(std::move(similarUids));
    co_return co_await looking;
}

} // namespace Quorbel::Shop
