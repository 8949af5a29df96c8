#pragma once

#include "api/answers/Responce.h"
#include "api/records/community/BannerData.h"
#include "api/records/common/RecordJson.h"
#include "platform/ui/Visibility.h"

#include <QString>

#include <memory>
#include <optional>

namespace Quorbel {

class Photo;

// The action settings of a hashtag page; tag_visibility says whether the
// hashtag is added visibly or hidden to a photo uploaded from the page.
struct TagAction {
    QString deeplink;
    QString license;
    QString submission_flow;
    QString tag_visibility;
    QString text;
};

// One banner of a hashtag page's banner card.
struct TagBannerCardItem {
    QString action;
    QString image_url;
    std::shared_ptr<Photo> photo;
    QString type;
};

struct TagBannerCard {
    Records::SharedList<TagBannerCardItem> data;
    QString render_type;
    QString type;
};

// A tab of a hashtag page ("popular", "recent").
struct TagTab {
    QString render_type;
    QString type;
};

// The description of one hashtag page: colours, texts, banner card, follow
// button and tabs.
//
// JSON (after the inherited members): action, background_color, card,
// description, image_type, search_algorithm, show_follow_button, tabs, tag,
// text_color, title, type.
class TagData : public Responce {
public:
    using Visibility = Platform::Visibility;

    TagData() { SetDefaultValues(); }

    std::optional<TagAction> action;
    QString background_color;
    std::optional<TagBannerCard> card;
    QString description;
    QString image_type;
    QString search_algorithm;
    bool show_follow_button = false;
    std::optional<QList<TagTab>> tabs;
    QString tag;
    QString text_color;
    QString title;
    QString type;

    bool isPopularTabVisible() const { return HasTab(QStringLiteral("popular")); }
    bool isRecentTabVisible() const { return HasTab(QStringLiteral("recent")); }
    Visibility isDescVisible() const { return Platform::ToVisibility(!description.isEmpty()); }
    QString text_colorHex() const { return QLatin1Char('#') + text_color; }
    QString background_colorHex() const { return QLatin1Char('#') + background_color; }
    Visibility show_follow_buttonVisibility() const { return Platform::ToVisibility(show_follow_button); }
    bool IsStickerType() const { return image_type == QLatin1String("sticker"); }
    // True without action settings; otherwise whether tag_visibility holds
    // the word (a missing tag_visibility holds nothing).
    bool IsVisibleTag() const { return !action || action->tag_visibility.contains(QLatin1String("visible")); }
    bool IsHiddenTag() const { return !action || action->tag_visibility.contains(QLatin1String("hidden")); }

    bool IsFollow() const { return isFollow; }
    // Raises IsFollowVisible and IsUnFollowVisible on every set.
    void set_IsFollow(bool value);
    Visibility IsFollowVisible() const { return Platform::ToVisibility(!isFollow); }
    Visibility IsUnFollowVisible() const { return Platform::ToVisibility(isFollow); }

    // The banner card's items as banners (IndexOfPhoto their position),
    // built on the first read that finds them and then kept.
    const Records::SharedList<BannerData>& BannersData();

private:
    bool HasTab(const QString& kind) const;

    bool isFollow = false;
    Records::SharedList<BannerData> bannersData;
};

void to_json(nlohmann::json& json, const TagAction& value);
void from_json(const nlohmann::json& json, TagAction& value);
void to_json(nlohmann::json& json, const TagBannerCardItem& value);
void from_json(const nlohmann::json& json, TagBannerCardItem& value);
void to_json(nlohmann::json& json, const TagBannerCard& value);
void from_json(const nlohmann::json& json, TagBannerCard& value);
void to_json(nlohmann::json& json, const TagTab& value);
void from_json(const nlohmann::json& json, TagTab& value);
void to_json(nlohmann::json& json, const TagData& value);
void from_json(const nlohmann::json& json, TagData& value);

} // namespace Quorbel
