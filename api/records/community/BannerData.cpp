/*
 * Turns several kinds of banner-carrying records into one banner shape and moves that shape to and
 * from JSON. Each From makes a new object and fills in what its source offers, leaving the other
 * fields at their defaults. Addresses sit behind setters that raise a notification only on a real
 * change, and reading JSON goes through those setters too. Photo() then derives a photo from the
 * finished banner's link and picture.
 */
#include "api/records/community/BannerData.h"

#include "api/records/editor/BannerRootObject.h"
#include "api/records/community/CardItem.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/TagData.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {
namespace {

// An address from a text; a text that is not an address gives no address
// rather than a broken one.
QUrl AddressOf(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Strict parsing refuses malformed text instead of repairing it, and the caller gets an empty
    // QUrl that isEmpty() can detect.
    QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? url : QUrl();
}

bool SameAddress(const QUrl& a, const QUrl& b)
{
    return a == b;
}

} // namespace

std::shared_ptr<BannerData> BannerData::From(const BannerResponse& response)
{
    auto banner = std::make_shared<BannerData>();
    // An answer without data gives a blank banner, not a null pointer.
    if (!response.data)
        return banner;
    banner->action = response.data->action;
    // The one action text fills both fields, because Photo() looks only at action_url.
    banner->action_url = response.data->action;
    banner->set_image_url(AddressOf(response.data->image_url));
    banner->type = response.data->type;
    return banner;
}

std::shared_ptr<BannerData> BannerData::From(const CardItem& item)
{
    auto banner = std::make_shared<BannerData>();
    banner->action_url = item.action;
    banner->set_image_url(item.image_url);
    banner->set_image_url_lowres(item.image_url_lowres);
    // An absent title becomes an empty, non-null text, which matters to comparisons that tell the
    // two apart, such as SameText.
    banner->message_title = item.message_title.isNull() ? QStringLiteral("") : item.message_title;
    banner->set_long_tap_media_url(item.long_tap_media_url);
    banner->set_message(item.message().isNull() ? QStringLiteral("") : item.message());
    return banner;
}

// IndexOfPhoto stays 0 here; the position has to be set by whoever places the banner in a list.
std::shared_ptr<BannerData> BannerData::From(const ExploreDataItem& item)
{
    auto banner = std::make_shared<BannerData>();
    banner->action_url = item.action;
    banner->set_image_url(AddressOf(item.image_url));
    banner->set_image_url_lowres(AddressOf(item.image_url_lowres));
    banner->type = item.type;
    banner->orig_title = item.orig_title;
    return banner;
}

std::shared_ptr<BannerData> BannerData::From(const TagBannerCardItem& item)
{
    auto banner = std::make_shared<BannerData>();
    banner->action_url = item.action;
    // The same picture serves as both variants, so the low-resolution address is not left empty.
    const QUrl address = AddressOf(item.image_url);
    banner->set_image_url(address);
    banner->set_image_url_lowres(address);
    banner->type = item.type;
    return banner;
}

std::shared_ptr<Photo> BannerData::Photo() const
{
    if (!action_url.startsWith(PhotoLinkPrefix))
        return nullptr;
    auto photo = std::make_shared<Quorbel::Photo>();
    photo->set_id(action_url.section(QLatin1Char('='), 1, 1));
    // Cuts the picture address at the first question mark, so one ending in "a.jpg?w=240" ends in
    // "a.jpg". A banner without a picture gives a photo with an empty address.
    photo->set_url(AddressOf(imageUrl.toString().section(QLatin1Char('?'), 0, 0)));
    return photo;
}

void BannerData::set_image_url(const QUrl& value)
{
    // Setting an equal address stops here, so repeated loads of the same JSON do not notify
    // listeners again.
    if (SameAddress(imageUrl, value))
        return;
    imageUrl = value;
    OnPropertyChanged(QStringLiteral("image_url"));
}

void BannerData::set_image_url_lowres(const QUrl& value)
{
    if (SameAddress(imageUrlLowres, value))
        return;
    imageUrlLowres = value;
    OnPropertyChanged(QStringLiteral("image_url_lowres"));
    OnPropertyChanged(QStringLiteral("ProperImageURL"));
}

void BannerData::set_long_tap_media_url(const QUrl& value)
{
    if (SameAddress(longTapMediaUrl, value))
        return;
    longTapMediaUrl = value;
    OnPropertyChanged(QStringLiteral("long_tap_media_url"));
}

void to_json(nlohmann::json& json, const Param& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["item_id"] = value.item_id;
    json["shop_item_id"] = value.shop_item_id;
}

void from_json(const nlohmann::json& json, Param& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "item_id", value.item_id);
    Json::ReadMember(json, "shop_item_id", value.shop_item_id);
}

// isAd and IndexOfPhoto are not written, so a banner read into a new object has them at false and
// 0.
void to_json(nlohmann::json& json, const BannerData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["action"] = value.action;
    json["action_url"] = value.action_url;
    json["image_url"] = value.image_url();
    json["image_url_lowres"] = value.image_url_lowres();
    json["long_tap_media_url"] = value.long_tap_media_url();
    json["message_title"] = value.message_title;
    json["orig_title"] = value.orig_title;
    json["params"] = Records::WriteList(value.parameters);
    json["type"] = value.type;
}

void from_json(const nlohmann::json& json, BannerData& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "action_url", value.action_url);
    QUrl address = value.image_url();
    Json::ReadMember(json, "image_url", address);
    value.set_image_url(address);
    // The local is reloaded before each read; otherwise a missing "image_url_lowres" could pick up
    // the address just read for image_url.
    address = value.image_url_lowres();
    Json::ReadMember(json, "image_url_lowres", address);
    value.set_image_url_lowres(address);
    address = value.long_tap_media_url();
    Json::ReadMember(json, "long_tap_media_url", address);
    value.set_long_tap_media_url(address);
    Json::ReadMember(json, "message_title", value.message_title);
    Json::ReadMember(json, "orig_title", value.orig_title);
    // A missing or null "params" keeps the current list.
    Records::ReadList(json, "params", value.parameters);
    Json::ReadMember(json, "type", value.type);
}

} // namespace Quorbel
