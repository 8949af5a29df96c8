/*
 * Holds a photo collection whose setters announce changes by property name, and maps it to and
 * from JSON. Each setter returns early when the value is unchanged, and otherwise stores it before
 * notifying, so a listener that reads the property back gets the new value. Reading JSON goes
 * through the same setters, so filling an existing item notifies its listeners only of what
 * changed.
 */
#include "api/records/community/StasheryItem.h"

#include "api/records/community/Photo.h"
#include "api/records/common/SameText.h"
#include "api/users/SimpleUser.h"
#include "core/json/JsonMember.h"
#include "core/json/QtJson.h"

namespace Quorbel {

StasheryItem::StasheryItem() = default;
StasheryItem::~StasheryItem() = default;

void StasheryItem::set_desc(const QString& value)
{
    if (SameText(desc1, value))
        return;
    desc1 = value;
    OnPropertyChanged(QStringLiteral("desc"));
    // A second property is announced along with the text, so anything bound to it is refreshed
    // too.
    OnPropertyChanged(QStringLiteral("DescBlockVisibility"));
}

void StasheryItem::set_id(const QString& value)
{
    if (SameText(id1, value))
        return;
    id1 = value;
    OnPropertyChanged(QStringLiteral("id"));
}

void StasheryItem::set_photos(Photos value)
{
    if (photos1 == value)
        return;
    photos1 = std::move(value);
    OnPropertyChanged(QStringLiteral("photos"));
}

void StasheryItem::set_photos_count(int value)
{
    if (photosCount == value)
        return;
    photosCount = value;
    OnPropertyChanged(QStringLiteral("photos_count"));
}

void StasheryItem::set_title(const QString& value)
{
    if (SameText(title1, value))
        return;
    title1 = value;
    OnPropertyChanged(QStringLiteral("title"));
}

void StasheryItem::set_user(std::shared_ptr<SimpleUser> value)
{
    // Compares pointers, so a different object with the same content counts as a change.
    if (user1 == value)
        return;
    user1 = std::move(value);
    OnPropertyChanged(QStringLiteral("user"));
}

void to_json(nlohmann::json& json, const StasheryItem& value)
{
    // The inherited members are written first, so the keys below are added to them and win if a
    // name is shared.
    to_json(json, static_cast<const Responce&>(value));
    json["desc"] = value.desc();
    json["id"] = value.id();
    json["photos"] = Records::WriteList(value.photos());
    json["photos_count"] = value.photos_count();
    json["public"] = value.IsPublic;
    json["readonly"] = value.IsReadOnly;
    json["title"] = value.title();
    json["type"] = value.type;
    json["user"] = Records::WriteObject(value.user());
}

void from_json(const nlohmann::json& json, StasheryItem& value)
{
    from_json(json, static_cast<Responce&>(value));
    QString text;
    Json::ReadMember(json, "desc", text);
    value.set_desc(text);
    // Cleared before each reuse, so the previous member's text cannot end up in this one when
    // nothing is read.
    text = QString();
    Json::ReadMember(json, "id", text);
    value.set_id(text);
    StasheryItem::Photos photos;
    Records::ReadList(json, "photos", photos);
    value.set_photos(std::move(photos));
    // Starts at 0 rather than the item's present count, so an old count is not carried over.
    int count = 0;
    Json::ReadMember(json, "photos_count", count);
    value.set_photos_count(count);
    // The two flags and the type are read straight into their fields, with no change notification
    // here.
    Json::ReadMember(json, "public", value.IsPublic);
    Json::ReadMember(json, "readonly", value.IsReadOnly);
    text = QString();
    Json::ReadMember(json, "title", text);
    value.set_title(text);
    Json::ReadMember(json, "type", value.type);
    std::shared_ptr<SimpleUser> user;
    Records::ReadObject(json, "user", user);
    value.set_user(std::move(user));
}

} // namespace Quorbel
