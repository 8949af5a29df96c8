#pragma once

#include "api/answers/Responce.h"
#include "api/client/SettingsRecords.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace Quorbel {

// The application settings the community service hands out at "/settings"
// and the client keeps across runs. A default-constructed object is what an
// empty answer reads as: every member absent, false or zero; the client's own
// starting settings come from ClientDefault().
//
// JSON (after the inherited members): api, contests, default_avatar_url,
// effect_packages, experiments, gallery_promo_tags, log,
// my_network_rwk_content_url, mynetwork_public_tags,
// promote_shop_items_in_social, promoting_shop_items_uids, rate_us_props,
// resource_url, segments, use_feature_magic_online_effects,
// use_feature_required_signup, use_feature_required_signup_only_new_users,
// watermark, windows_ads.
class MerovantSettings : public Responce {
public:
    // The tags suggested when the settings name none.
    static inline const QString DefaultGalleryPromoTags = QStringLiteral(
        "color splash,black & white,retro,vintage,sepia,love,birthday,music,travel,nature,flower,baby,colorful,"
        "summer,beach,spring,popart,holga,old photo,hdr,pencil art,pets & animals,cute,food,emotions,"
        "quotes & sayings,cars,collage,rain,balloon,photography,bokeh,people");

    // The settings the client starts with: shop items promoted and an empty
    // api record, so that every address is its built-in default.
    static MerovantSettings ClientDefault();

    std::optional<Api> api;
    std::optional<std::vector<Contest>> contests;
    QString default_avatar_url;
    std::optional<std::vector<MagicEffectData>> effect_packages;
    std::optional<std::vector<ExperementItem>> experiments;
    std::optional<QString> gallery_promo_tags;
    std::optional<AnalyticsLog> log;
    QString my_network_rwk_content_url;
    std::optional<QStringList> mynetwork_public_tags;
    bool promote_shop_items_in_social = false;
    std::optional<QStringList> promoting_shop_items_uids;
    std::optional<RateUsProps> rate_us_props;
    std::optional<QString> resource_url;
    std::optional<QStringList> segments;
    bool use_feature_magic_online_effects = false;
    bool use_feature_required_signup = false;
    bool use_feature_required_signup_only_new_users = false;
    std::optional<Watermark> watermark;
    std::optional<std::vector<AdsConfig>> windows_ads;

    // default_avatar_url, or the service's built-in avatar when it is empty.
    QString DefaulAvatarUrl() const;
    // gallery_promo_tags, or the built-in list when it is absent.
    QString Gallery_promo_tags() const;
    // resource_url, or the static content server when it is absent.
    QUrl Resource_url() const;
    // Gallery_promo_tags split at every comma (empty pieces kept); made on
    // first use and kept by this object.
    const QStringList& TagsArray() const;
    // One of mynetwork_public_tags ("blackandwhite", "retro" when absent or
    // empty), picked at random on first read and kept.
    const QString& MyNetworkTag() const;
    // A shuffled copy of promoting_shop_items_uids, made once; nothing when
    // the list is absent.
    const std::optional<QStringList>& ShuffledPromotingShopItems() const;

private:
    mutable std::optional<QStringList> m_tagsArray;
    mutable std::optional<QString> m_myNetworkTag;
    mutable std::optional<std::optional<QStringList>> m_shuffled;
};

void to_json(nlohmann::json& json, const MerovantSettings& value);
void from_json(const nlohmann::json& json, MerovantSettings& value);

} // namespace Quorbel
