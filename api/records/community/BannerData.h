#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"
#include "platform/ui/Visibility.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace Quorbel {

class BannerResponse;
class CardItem;
class Photo;
class ExploreDataItem;
struct TagBannerCardItem;

// The item and the shop item a banner's action refers to.
class Param : public Responce {
public:
    Param() { SetDefaultValues(); }
    QString item_id;
    QString shop_item_id;
};

// A promotional banner: a picture (with a low-resolution variant and a media
// address for a long press), an optional title line, and the in-app action
// link run when it is tapped.
//
// JSON (after the inherited members): action, action_url, image_url,
// image_url_lowres, long_tap_media_url, message_title, orig_title, params
// (parameters), type.
class BannerData : public Responce {
public:
    BannerData() { SetDefaultValues(); }

    // The banners that other records carry, made into banners.
    static std::shared_ptr<BannerData> From(const BannerResponse& response);
    static std::shared_ptr<BannerData> From(const CardItem& item);
    static std::shared_ptr<BannerData> From(const ExploreDataItem& item);
    static std::shared_ptr<BannerData> From(const TagBannerCardItem& item);

    const QUrl& image_url() const { return imageUrl; }
    // Raises image_url when the address changes.
    void set_image_url(const QUrl& value);
    const QUrl& image_url_lowres() const { return imageUrlLowres; }
    // Raises image_url_lowres, then ProperImageURL, when the address changes.
    void set_image_url_lowres(const QUrl& value);
    const QUrl& long_tap_media_url() const { return longTapMediaUrl; }
    // Raises long_tap_media_url when the address changes.
    void set_long_tap_media_url(const QUrl& value);

    QString action;
    QString action_url;
    QString message_title;
    QString orig_title;
    Records::SharedList<Param> parameters; // JSON "params"
    QString type;

    // Marks the slot of an advertisement in a banner carousel.
    bool isAd = false;
    // The position in the list the banner was built into.
    int IndexOfPhoto = 0;

    Platform::Visibility MessageTitleVisibility() const { return Platform::ToVisibility(!message_title.isEmpty()); }
    const QUrl& ProperImageURL() const { return imageUrl; }
    QString ProperImageUrlx() const { return imageUrl.toString(); }

    // The photo a banner links to ("quorbel://photos?id=..."), with the
    // banner picture without its query as its address; a new object on every
    // read, nothing for any other link.
    std::shared_ptr<Quorbel::Photo> Photo() const;
    static inline const QString PhotoLinkPrefix = QStringLiteral("quorbel://photos?id=");

private:
    QUrl imageUrl;
    QUrl imageUrlLowres;
    QUrl longTapMediaUrl;
};

void to_json(nlohmann::json& json, const Param& value);
void from_json(const nlohmann::json& json, Param& value);
void to_json(nlohmann::json& json, const BannerData& value);
void from_json(const nlohmann::json& json, BannerData& value);

} // namespace Quorbel
