#pragma once

#include "api/answers/Responce.h"
#include "api/records/community/CardButtonData.h"
#include "api/records/common/RecordJson.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace Quorbel {

class Photo;
class SimpleUser;
struct Location;

// One item of an explore or search card: one wide record with the fields of
// every kind of item (photo, user, hashtag, sticker, shop sticker, tool).
//
// JSON (after the inherited members): _id, action, button, comments_count,
// created, data_url, extension, followers_count, following_count,
// forks_count, height, id, image_url, image_url_lowres, is_follow, is_saved,
// is_verified, keywords, license, likes_count, location, long_tap_media_url,
// mature, message_title, name, package_uid, photo, photos, photos_count,
// popularity, public (is_public), reposts_count, section, sources_count,
// streams_count, tag, tags, title, total, type, url, user, user_id,
// username, views_count, width.
class CardItem : public Responce {
public:
    CardItem() { SetDefaultValues(); }

    const QUrl& url() const { return url1; }
    // Raises url, uri and urlR250x250 on every set.
    void set_url(const QUrl& value);
    // The text form of url.
    QString uri() const { return url1.toString(); }
    // The reduced-size picture ("?r240x240"), or "x" while there is no url.
    QString urlR250x250() const;

    // The card item as a photo of the card's photo lists.
    std::shared_ptr<Photo> ToPhoto() const;

    QString get_ID() const override { return id; }

    QString _id;
    QString action;
    std::optional<CardButtonData> button;
    std::optional<int> comments_count;
    QString created;
    QUrl data_url;
    QString extension;
    int followers_count = 0;
    int following_count = 0;
    std::optional<int> forks_count;
    std::optional<int> height;
    QString id;
    QUrl image_url;
    QUrl image_url_lowres;
    std::optional<bool> is_follow;
    std::optional<bool> is_saved;
    std::optional<bool> is_verified;
    QString keywords;
    QString license;
    std::optional<int> likes_count;
    std::shared_ptr<Location> location;
    QUrl long_tap_media_url;
    std::optional<bool> mature;
    QString message_title;
    QString name;
    QString package_uid;
    QString photo;
    Records::SharedList<Photo> photos;
    int photos_count = 0;
    QString popularity;
    std::optional<bool> is_public; // JSON "public"
    std::optional<int> reposts_count;
    QString section;
    std::optional<int> sources_count;
    std::optional<int> streams_count;
    QString tag;
    std::optional<QStringList> tags;
    QString title;
    int total = 0;
    QString type;
    std::shared_ptr<SimpleUser> user;
    QString user_id;
    QString username;
    std::optional<int> views_count;
    std::optional<int> width;

private:
    QUrl url1;
};

void to_json(nlohmann::json& json, const CardItem& value);
void from_json(const nlohmann::json& json, CardItem& value);

} // namespace Quorbel
