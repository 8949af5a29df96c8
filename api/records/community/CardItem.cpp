/*
 * Carries one wide card item between JSON and memory and can recast it as a Photo for the card's
 * photo lists. The picture address is the one member behind a setter, because two other properties
 * are derived from it and bound views must hear of all three. Reading JSON therefore goes through
 * that setter, while the other members are filled directly. The header only forward declares
 * Photo, Location and SimpleUser, so their full definitions are brought in here.
 */
#include "api/records/community/CardItem.h"

#include "api/records/community/Photo.h"
#include "api/users/Location.h"
#include "api/users/SimpleUser.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

// The address is stored before the first notice, so a listener that reads back at once gets the
// new value. uri and urlR250x250 are computed from url1 and have no notice of their own; a further
// property derived from it needs its name added here.
void CardItem::set_url(const QUrl& value)
{
    url1 = value;
    OnPropertyChanged(QStringLiteral("url"));
    OnPropertyChanged(QStringLiteral("uri"));
    OnPropertyChanged(QStringLiteral("urlR250x250"));
}

// The size request is appended to the address as text, so an address ending in "a.jpg" ends in
// "a.jpg?r240x240". The property name says 250 while the request says 240; the name has to match
// the string raised in set_url. Without an address the result is the placeholder "x", never an
// empty text.
QString CardItem::urlR250x250() const
{
    if (url1.isEmpty())
        return QStringLiteral("x");
    return url1.toString() + QStringLiteral("?r240x240");
}

// Each call makes a new Photo, and nothing links it back: later changes to the item do not reach
// it. Only the members listed here go across; likes_count, image_url and username, for instance,
// do not, so a photo view that needs another one needs another line here.
std::shared_ptr<Photo> CardItem::ToPhoto() const
{
    auto made = std::make_shared<Photo>();
    // The defaults come first so that the item's own values, set below, have the last word.
    made->SetDefaultValues();
    made->set_id(id);
    made->set_title(title);
    made->set_url(url1);
    made->set_width(width);
    made->set_height(height);
    made->set_created(created);
    made->set_views_count(views_count);
    made->set_comments_count(comments_count);
    made->set_streams_count(streams_count);
    made->set_reposts_count(reposts_count);
    made->set_sources_count(sources_count);
    made->set_forks_count(forks_count);
    made->set_isPublic(is_public);
    made->set_mature(mature);
    made->set_location(location);
    made->set_user(user);
    made->set_tags(tags);
    made->type = type;
    made->set_IsSaved(is_saved);
    return made;
}

void to_json(nlohmann::json& json, const CardItem& value)
{
    // The base part is written first through its own overload, so a key set below replaces one of
    // the same name from the base.
    to_json(json, static_cast<const Responce&>(value));
    // "_id" and "id" are separate keys with separate members; get_ID and ToPhoto use id.
    json["_id"] = value._id;
    json["action"] = value.action;
    json["button"] = value.button;
    json["comments_count"] = value.comments_count;
    json["created"] = value.created;
    json["data_url"] = value.data_url;
    json["extension"] = value.extension;
    json["followers_count"] = value.followers_count;
    json["following_count"] = value.following_count;
    json["forks_count"] = value.forks_count;
    json["height"] = value.height;
    json["id"] = value.id;
    json["image_url"] = value.image_url;
    json["image_url_lowres"] = value.image_url_lowres;
    json["is_follow"] = value.is_follow;
    json["is_saved"] = value.is_saved;
    json["is_verified"] = value.is_verified;
    json["keywords"] = value.keywords;
    json["license"] = value.license;
    json["likes_count"] = value.likes_count;
    json["location"] = Records::WriteObject(value.location);
    json["long_tap_media_url"] = value.long_tap_media_url;
    json["mature"] = value.mature;
    json["message_title"] = value.message_title;
    json["name"] = value.name;
    json["package_uid"] = value.package_uid;
    json["photo"] = value.photo;
    json["photos"] = Records::WriteList(value.photos);
    json["photos_count"] = value.photos_count;
    json["popularity"] = value.popularity;
    // The key is a C++ keyword, so the member has to bear another name. The reading side needs the
    // same pairing.
    json["public"] = value.is_public;
    json["reposts_count"] = value.reposts_count;
    json["section"] = value.section;
    json["sources_count"] = value.sources_count;
    json["streams_count"] = value.streams_count;
    json["tag"] = value.tag;
    json["tags"] = value.tags;
    json["title"] = value.title;
    json["total"] = value.total;
    json["type"] = value.type;
    json["url"] = value.url();
    json["user"] = Records::WriteObject(value.user);
    json["user_id"] = value.user_id;
    json["username"] = value.username;
    json["views_count"] = value.views_count;
    json["width"] = value.width;
}

// Mirrors to_json key by key. Members held through shared pointers (location, photos, user) go
// through the Records helpers, the others through ReadMember.
void from_json(const nlohmann::json& json, CardItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    Json::ReadMember(json, "_id", value._id);
    Json::ReadMember(json, "action", value.action);
    Json::ReadMember(json, "button", value.button);
    Json::ReadMember(json, "comments_count", value.comments_count);
    Json::ReadMember(json, "created", value.created);
    Json::ReadMember(json, "data_url", value.data_url);
    Json::ReadMember(json, "extension", value.extension);
    Json::ReadMember(json, "followers_count", value.followers_count);
    Json::ReadMember(json, "following_count", value.following_count);
    Json::ReadMember(json, "forks_count", value.forks_count);
    Json::ReadMember(json, "height", value.height);
    Json::ReadMember(json, "id", value.id);
    Json::ReadMember(json, "image_url", value.image_url);
    Json::ReadMember(json, "image_url_lowres", value.image_url_lowres);
    Json::ReadMember(json, "is_follow", value.is_follow);
    Json::ReadMember(json, "is_saved", value.is_saved);
    Json::ReadMember(json, "is_verified", value.is_verified);
    Json::ReadMember(json, "keywords", value.keywords);
    Json::ReadMember(json, "license", value.license);
    Json::ReadMember(json, "likes_count", value.likes_count);
    Records::ReadObject(json, "location", value.location);
    Json::ReadMember(json, "long_tap_media_url", value.long_tap_media_url);
    Json::ReadMember(json, "mature", value.mature);
    Json::ReadMember(json, "message_title", value.message_title);
    Json::ReadMember(json, "name", value.name);
    Json::ReadMember(json, "package_uid", value.package_uid);
    Json::ReadMember(json, "photo", value.photo);
    Records::ReadList(json, "photos", value.photos);
    Json::ReadMember(json, "photos_count", value.photos_count);
    Json::ReadMember(json, "popularity", value.popularity);
    Json::ReadMember(json, "public", value.is_public);
    Json::ReadMember(json, "reposts_count", value.reposts_count);
    Json::ReadMember(json, "section", value.section);
    Json::ReadMember(json, "sources_count", value.sources_count);
    Json::ReadMember(json, "streams_count", value.streams_count);
    Json::ReadMember(json, "tag", value.tag);
    Json::ReadMember(json, "tags", value.tags);
    Json::ReadMember(json, "title", value.title);
    Json::ReadMember(json, "total", value.total);
    Json::ReadMember(json, "type", value.type);
    // A missing or null "url" leaves the present address alone and raises nothing. The tests run
    // in this order because at() throws when the key is absent.
    if (json.is_object() && json.contains("url") && !json.at("url").is_null()) {
        // The value is read into a local first, since url1 must change through set_url for the
        // three notices to be raised.
        QUrl address;
        Json::ReadMember(json, "url", address);
        value.set_url(address);
    }
    Records::ReadObject(json, "user", value.user);
    Json::ReadMember(json, "user_id", value.user_id);
    Json::ReadMember(json, "username", value.username);
    Json::ReadMember(json, "views_count", value.views_count);
    Json::ReadMember(json, "width", value.width);
}

} // namespace Quorbel
