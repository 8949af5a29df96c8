#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"

#include <memory>

namespace Quorbel {

class CommentItem;
class Photo;
class SimpleUser;
class StasheryItem;

// The full details of a photo: its comments, who liked and reposted it, the
// collections that hold it and its owner. Each setter stores another object
// (lists and records by identity) and raises the member's name.
//
// JSON: the inherited members, then comments, likes, photo, reposts,
// streams, user.
class FullPhotoInfoData : public Responce {
public:
    FullPhotoInfoData();
    FullPhotoInfoData(const FullPhotoInfoData&) = default;
    FullPhotoInfoData& operator=(const FullPhotoInfoData&) = default;
    ~FullPhotoInfoData() override;

    const Records::SharedList<CommentItem>& comments() const { return comments1; }
    void set_comments(Records::SharedList<CommentItem> value);
    const Records::SharedList<SimpleUser>& likes() const { return likes1; }
    void set_likes(Records::SharedList<SimpleUser> value);
    // The details' own photo record or, once they are merged into a live
    // photo, that photo. The live photo holds its details, so they hold it
    // weakly: a photo whose details were loaded still goes with its owners.
    std::shared_ptr<Photo> photo() const { return photo1 ? photo1 : livePhoto.lock(); }
    void set_photo(std::shared_ptr<Photo> value);
    void PointAtLivePhoto(const std::shared_ptr<Photo>& live);
    const Records::SharedList<SimpleUser>& reposts() const { return reposts1; }
    void set_reposts(Records::SharedList<SimpleUser> value);
    const Records::SharedList<StasheryItem>& streams() const { return streams1; }
    void set_streams(Records::SharedList<StasheryItem> value);
    const std::shared_ptr<SimpleUser>& user() const { return user1; }
    void set_user(std::shared_ptr<SimpleUser> value);

private:
    template <typename T>
    void Store(T& field, T value, const char* name);

    Records::SharedList<CommentItem> comments1;
    Records::SharedList<SimpleUser> likes1;
    std::shared_ptr<Photo> photo1;
    std::weak_ptr<Photo> livePhoto;
    Records::SharedList<SimpleUser> reposts1;
    Records::SharedList<StasheryItem> streams1;
    std::shared_ptr<SimpleUser> user1;
};

void to_json(nlohmann::json& json, const FullPhotoInfoData& value);
void from_json(const nlohmann::json& json, FullPhotoInfoData& value);

} // namespace Quorbel
