/*
 * Holds a photo's details and announces each replaced part under its JSON name. Reading from JSON
 * goes through the same setters as any other change, so listeners hear of loaded data too. The
 * photo is the special case: it is either a record owned here or a weak link to a live photo, and
 * setting one clears the other.
 */
#include "api/records/community/FullPhotoInfoData.h"

#include "api/records/community/CommentItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/StasheryItem.h"
#include "api/users/SimpleUser.h"

namespace Quorbel {
namespace {

// Reads into a fresh pointer instead of the field, so the value can go through the setter. If
// ReadList leaves it null, the setter replaces the old list with null.
template <typename T>
Records::SharedList<T> ListOf(const nlohmann::json& json, const char* name)
{
    Records::SharedList<T> list;
    Records::ReadList(json, name, list);
    return list;
}

template <typename T>
std::shared_ptr<T> ObjectOf(const nlohmann::json& json, const char* name)
{
    std::shared_ptr<T> object;
    Records::ReadObject(json, name, object);
    return object;
}

} // namespace

FullPhotoInfoData::FullPhotoInfoData() = default;
FullPhotoInfoData::~FullPhotoInfoData() = default;

// Shared pointers compare by identity, so a reloaded list with the same content still counts as a
// change and is announced.
template <typename T>
void FullPhotoInfoData::Store(T& field, T value, const char* name)
{
    if (field == value)
        return;
    field = std::move(value);
    OnPropertyChanged(QString::fromLatin1(name));
}

void FullPhotoInfoData::set_comments(Records::SharedList<CommentItem> value)
{
    Store(comments1, std::move(value), "comments");
}

void FullPhotoInfoData::set_likes(Records::SharedList<SimpleUser> value) { Store(likes1, std::move(value), "likes"); }
void FullPhotoInfoData::set_photo(std::shared_ptr<Photo> value)
{
    // photo() falls back to the live photo when there is no own record, so without this reset
    // setting null would still show the live one.
    livePhoto.reset();
    Store(photo1, std::move(value), "photo");
}

void FullPhotoInfoData::PointAtLivePhoto(const std::shared_ptr<Photo>& live)
{
    if (photo() == live)
        return;
    // photo() prefers the own record, so that must go before the live photo can show. Both fields
    // are settled before the event, for listeners that read the photo back.
    photo1.reset();
    livePhoto = live;
    OnPropertyChanged(QStringLiteral("photo"));
}

void FullPhotoInfoData::set_reposts(Records::SharedList<SimpleUser> value)
{
    Store(reposts1, std::move(value), "reposts");
}

void FullPhotoInfoData::set_streams(Records::SharedList<StasheryItem> value)
{
    Store(streams1, std::move(value), "streams");
}

void FullPhotoInfoData::set_user(std::shared_ptr<SimpleUser> value) { Store(user1, std::move(value), "user"); }

void to_json(nlohmann::json& json, const FullPhotoInfoData& value)
{
    to_json(json, static_cast<const Responce&>(value));
    json["comments"] = Records::WriteList(value.comments());
    json["likes"] = Records::WriteList(value.likes());
    // After PointAtLivePhoto this writes the live photo in its present state, or passes null once
    // that photo is gone.
    json["photo"] = Records::WriteObject(value.photo());
    json["reposts"] = Records::WriteList(value.reposts());
    json["streams"] = Records::WriteList(value.streams());
    json["user"] = Records::WriteObject(value.user());
}

void from_json(const nlohmann::json& json, FullPhotoInfoData& value)
{
    from_json(json, static_cast<Responce&>(value));
    value.set_comments(ListOf<CommentItem>(json, "comments"));
    value.set_likes(ListOf<SimpleUser>(json, "likes"));
    value.set_photo(ObjectOf<Photo>(json, "photo"));
    value.set_reposts(ListOf<SimpleUser>(json, "reposts"));
    value.set_streams(ListOf<StasheryItem>(json, "streams"));
    value.set_user(ObjectOf<SimpleUser>(json, "user"));
}

} // namespace Quorbel
