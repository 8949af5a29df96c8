#pragma once

#include "api/records/common/RecordJson.h"
#include "api/users/SimpleUser.h"

#include <memory>

namespace Quorbel {

class CardItem;
class Photo;

// A user with a few of their photos, as the cards of the search results show
// it.
//
// JSON (after those of SimpleUser): photos.
class ArtistItem : public SimpleUser {
public:
    ArtistItem() = default;
    // The artist of a card: id, name, username, photo, followers_count,
    // photos_count, photos (the same list), is_verified and is_follow.
    explicit ArtistItem(const CardItem& card);

    Records::SharedList<Photo> Photos;

    Platform::Visibility CountIsZeroVisibility() const
    {
        return Platform::ToVisibility(Photos && !Photos->isEmpty());
    }
};

void to_json(nlohmann::json& json, const ArtistItem& value);
void from_json(const nlohmann::json& json, ArtistItem& value);

} // namespace Quorbel
