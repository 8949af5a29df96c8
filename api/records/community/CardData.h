#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"
#include "api/records/community/BannerData.h"
#include "api/records/community/CardItem.h"
#include "api/records/community/CardType.h"
#include "api/records/community/RecentSearchItem.h"
#include "api/records/editor/ToolItem.h"
#include "core/async/LifetimeToken.h"
#include "platform/ui/Visibility.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Quorbel {

class ArtistItem;
class Photo;
class ShopStickerItem;
class TagItem;

// An explore or search card: a type string, layout hints and items. Its kind
// comes from the type string and two flags; its items are made on demand into
// the typed lists the views bind to, each list once. Recent-search cards are
// filled on the device from the stored recent searches.
//
// JSON (after the inherited members): action, content_url, data,
// footer_title, full_screen, icon, id, index, infinite, item_click, items,
// key, keys, locked, message_title_rows, premium, proportion, render_type,
// rows, show_sticker_info, shuffle, size, subtitle, tags, title, type,
// users, version.
class CardData : public Responce {
public:
    using Visibility = Platform::Visibility;
    using ToolList = std::shared_ptr<QList<ToolItem>>;
    using RecentList = std::shared_ptr<QList<RecentSearchItem>>;

    CardData() { SetDefaultValues(); }

    QString action;
    QUrl content_url;
    Records::SharedList<CardItem> data;
    QString footer_title;
    bool full_screen = false;
    QString icon;
    QString id;
    int index = 0;
    bool infinite = false;
    QString item_click;
    std::optional<QStringList> items;
    QString key;
    std::optional<QStringList> keys;
    bool locked = false;
    std::optional<int> message_title_rows;
    bool premium = false;
    double proportion = 0;
    QString render_type;
    std::optional<int> rows;
    bool show_sticker_info = false;
    std::optional<bool> shuffle;
    std::optional<int> size;
    QString subtitle;
    std::optional<QStringList> tags;
    QString title;
    QString type;
    std::optional<QStringList> users;
    std::optional<int> version;

    // Worked out from type, render_type, infinite and premium; kept once a
    // kind is found (NoType is worked out again on the next read).
    CardType get_CardType() const;
    static CardType KindOf(const QString& type, const QString& renderType, bool infinite, bool premium);

    Visibility SubtitleVisibility() const { return Platform::ToVisibility(!subtitle.isEmpty()); }
    Visibility FooterVisibility() const { return Platform::ToVisibility(!footer_title.isEmpty()); }
    bool IsFromEditorClicked() const { return item_click == QLatin1String("editor"); }

    // Built from data on the first read that finds it, then kept; lists of
    // one element type are separate objects.
    const Records::SharedList<Photo>& PhotoData();
    const Records::SharedList<Photo>& PhotoSquareData();
    const Records::SharedList<Photo>& StickersData();
    const Records::SharedList<ArtistItem>& ArtistData();
    const Records::SharedList<TagItem>& TagsData();
    const ToolList& ToolsData();
    const ToolList& ToolsInfiniteData();
    const Records::SharedList<ShopStickerItem>& ShopStickersData();
    const Records::SharedList<BannerData>& BannersData();

    // The recent searches of a recent-search card. While there are none the
    // read starts the fill and gives nothing; the searches arrive through
    // RecentItemsData and RecentCardVisibility.
    const RecentList& RecentItemsData();
    void set_RecentItemsData(RecentList value) { recentItemsData = std::move(value); }
    Visibility RecentCardVisibility() const
    {
        return Platform::ToVisibility(recentItemsData && !recentItemsData->isEmpty());
    }
    // Starts the fill and returns at once; a fill already running is not
    // started again.
    void GetRecentItemsData();

private:
    QCoro::Task<> FillRecentItems();

    mutable CardType cardType = CardType::NoType;
    Records::SharedList<Photo> photoData;
    Records::SharedList<Photo> photoSquareData;
    Records::SharedList<Photo> stickersData;
    Records::SharedList<ArtistItem> artistData;
    Records::SharedList<TagItem> tagsData;
    ToolList toolsData;
    ToolList toolsInfiniteData;
    Records::SharedList<ShopStickerItem> shopStickersData;
    Records::SharedList<BannerData> bannersData;
    RecentList recentItemsData;
    bool recentFillRunning = false;
    LifetimeToken lifetime;
};

void to_json(nlohmann::json& json, const CardData& value);
void from_json(const nlohmann::json& json, CardData& value);

} // namespace Quorbel
