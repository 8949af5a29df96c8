/*
 * Holds a photo's details behind shared pointers, announces changes to them and converts them to
 * and from JSON. The setters all go through Store, and from_json uses the same setters, so loading
 * a record raises the same notifications as changing it by hand.
 */
#include "api/records/FullPhotoInfoData.h"

#include "api/records/CommentItem.h"
#include "api/records/Photo.h"
#include "api/records/StasheryItem.h"
#include "api/users/SimpleUser.h"

namespace Quorbel {

FullPhotoInfoData::FullPhotoInfoData() = default;
FullPhotoInfoData::~FullPhotoInfoData() = default;

// Compares pointers, not contents: a new list with equal items counts as a change, while setting
// the same list again after adding to it raises nothing. The field is assigned before the
// notification, so a handler that reads the property gets the new value.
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
void FullPhotoInfoData::set_photo(std::shared_ptr<Photo> value) { Store(photo1, std::move(value), "photo"); }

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
    // A null list is written as null and an empty one as [], so the two stay distinct when read
    // back.
    json["comments"] = Records::WriteList(value.comments());
    json["likes"] = Records::WriteList(value.likes());
    json["photo"] = Records::WriteObject(value.photo());
    json["reposts"] = Records::WriteList(value.reposts());
    json["streams"] = Records::WriteList(value.streams());
    json["user"] = Records::WriteObject(value.user());
}

void from_json(const nlohmann::json& json, FullPhotoInfoData& value)
{
    from_json(json, static_cast<Responce&>(value));
    // Each local starts null and stays null when the member is missing, so reading into a used
    // record clears what the JSON lacks: three old comments and no "comments" member leave
    // comments() null. Setters run as reading goes on, so if "streams" is not an array, the
    // exception leaves comments, likes, photo and reposts already replaced.
    Records::SharedList<CommentItem> comments;
    Records::ReadList(json, "comments", comments);
    value.set_comments(std::move(comments));
    Records::SharedList<SimpleUser> likes;
    Records::ReadList(json, "likes", likes);
    value.set_likes(std::move(likes));
    std::shared_ptr<Photo> photo;
    Records::ReadObject(json, "photo", photo);
    value.set_photo(std::move(photo));
    Records::SharedList<SimpleUser> reposts;
    Records::ReadList(json, "reposts", reposts);
    value.set_reposts(std::move(reposts));
    Records::SharedList<StasheryItem> streams;
    Records::ReadList(json, "streams", streams);
    value.set_streams(std::move(streams));
    std::shared_ptr<SimpleUser> user;
    Records::ReadObject(json, "user", user);
    value.set_user(std::move(user));
}

} // namespace Quorbel
