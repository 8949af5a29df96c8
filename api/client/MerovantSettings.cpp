/*
 * Supplies the client's starting settings, the fallbacks for members the service left out, and the
 * JSON form in which settings are read and written. The plain getters work out their fallback on
 * each call, while the tag list, the network tag and the shuffled shop items are computed on first
 * read and kept in mutable members. Those kept values are not refreshed when the public members
 * change later, so fill the members before the first read. A copy of the object carries them
 * along.
 */
#include "api/client/MerovantSettings.h"

#include "api/client/ClientDefaults.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>

namespace Quorbel {

using Json::ReadMember;

MerovantSettings MerovantSettings::ClientDefault()
{
    MerovantSettings settings;
    settings.SetDefaultValues();
    settings.promote_shop_items_in_social = true;
    settings.api = Api{};
    return settings;
}

QString MerovantSettings::DefaulAvatarUrl() const
{
    return default_avatar_url.isEmpty() ? ClientDefaults::Current().DefaultAvatar : default_avatar_url;
}

QString MerovantSettings::Gallery_promo_tags() const
{
    return gallery_promo_tags.value_or(DefaultGalleryPromoTags);
}

QUrl MerovantSettings::Resource_url() const
{
    return resource_url ? QUrl(*resource_url) : ClientDefaults::Current().ResourceAddress;
}

const QStringList& MerovantSettings::TagsArray() const
{
    // A string such as "old photo,hdr" gives "old photo" and "hdr": only commas separate, so
    // spaces inside a tag survive.
    if (!m_tagsArray)
        m_tagsArray = Gallery_promo_tags().split(QLatin1Char(','));
    return *m_tagsArray;
}

const QString& MerovantSettings::MyNetworkTag() const
{
    if (!m_myNetworkTag) {
        // An empty list falls back just as an absent one does, so there is at least one tag to
        // pick from.
        const QStringList tags = mynetwork_public_tags && !mynetwork_public_tags->isEmpty()
            ? *mynetwork_public_tags
            : QStringList{QStringLiteral("blackandwhite"), QStringLiteral("retro")};
        // bounded(n) yields 0 to n - 1, so with the two fallback tags the index is 0 or 1 and at()
        // stays in range.
        m_myNetworkTag = tags.at(QRandomGenerator::global()->bounded(static_cast<int>(tags.size())));
    }
    return *m_myNetworkTag;
}

const std::optional<QStringList>& MerovantSettings::ShuffledPromotingShopItems() const
{
    // The outer optional tells whether the copy was made, the inner one whether there was a list.
    // An absent list is thus remembered too, and the dereference below is valid in both cases.
    if (!m_shuffled) {
        std::optional<QStringList> copy = promoting_shop_items_uids;
        if (copy)
            std::shuffle(copy->begin(), copy->end(), *QRandomGenerator::global());
        m_shuffled = std::move(copy);
    }
    return *m_shuffled;
}

void to_json(nlohmann::json& json, const MerovantSettings& value)
{
    // The cast selects the base class's overload; without it this function would call itself
    // without end.
    to_json(json, static_cast<const Responce&>(value));
    // The names from here on must match those in from_json, or a member is lost between writing
    // and reading. The values kept by the getters are not written, so settings read back pick
    // their tag and order anew.
    json["api"] = value.api;
    json["contests"] = value.contests;
    json["default_avatar_url"] = value.default_avatar_url;
    json["effect_packages"] = value.effect_packages;
    json["experiments"] = value.experiments;
    json["gallery_promo_tags"] = value.gallery_promo_tags;
    json["log"] = value.log;
    json["my_network_rwk_content_url"] = value.my_network_rwk_content_url;
    json["mynetwork_public_tags"] = value.mynetwork_public_tags;
    json["promote_shop_items_in_social"] = value.promote_shop_items_in_social;
    json["promoting_shop_items_uids"] = value.promoting_shop_items_uids;
    json["rate_us_props"] = value.rate_us_props;
    json["resource_url"] = value.resource_url;
    json["segments"] = value.segments;
    json["use_feature_magic_online_effects"] = value.use_feature_magic_online_effects;
    json["use_feature_required_signup"] = value.use_feature_required_signup;
    json["use_feature_required_signup_only_new_users"] = value.use_feature_required_signup_only_new_users;
    json["watermark"] = value.watermark;
    json["windows_ads"] = value.windows_ads;
}

void from_json(const nlohmann::json& json, MerovantSettings& value)
{
    // Values the getters already computed are not reset here, so read into a fresh object.
    from_json(json, static_cast<Responce&>(value));
    ReadMember(json, "api", value.api);
    ReadMember(json, "contests", value.contests);
    ReadMember(json, "default_avatar_url", value.default_avatar_url);
    ReadMember(json, "effect_packages", value.effect_packages);
    ReadMember(json, "experiments", value.experiments);
    ReadMember(json, "gallery_promo_tags", value.gallery_promo_tags);
    ReadMember(json, "log", value.log);
    ReadMember(json, "my_network_rwk_content_url", value.my_network_rwk_content_url);
    ReadMember(json, "mynetwork_public_tags", value.mynetwork_public_tags);
    ReadMember(json, "promote_shop_items_in_social", value.promote_shop_items_in_social);
    ReadMember(json, "promoting_shop_items_uids", value.promoting_shop_items_uids);
    ReadMember(json, "rate_us_props", value.rate_us_props);
    ReadMember(json, "resource_url", value.resource_url);
    ReadMember(json, "segments", value.segments);
    ReadMember(json, "use_feature_magic_online_effects", value.use_feature_magic_online_effects);
    ReadMember(json, "use_feature_required_signup", value.use_feature_required_signup);
    ReadMember(json, "use_feature_required_signup_only_new_users",
               value.use_feature_required_signup_only_new_users);
    ReadMember(json, "watermark", value.watermark);
    ReadMember(json, "windows_ads", value.windows_ads);
}

} // namespace Quorbel
