/*
 * Builds an artist from a search card, and stores one in JSON as a user plus a list of photos.
 */
#include "api/records/community/ArtistItem.h"

#include "api/records/community/CardItem.h"
#include "api/records/community/Photo.h"

namespace Quorbel {

ArtistItem::ArtistItem(const CardItem& card)
{
    set_id(card.id);
    set_name(card.name);
    set_username(card.username);
    set_photo(card.photo);
    followers_count = card.followers_count;
    set_Photos_count(card.photos_count);
    // The list is shared, not copied: a photo added through the card also appears here.
    Photos = card.photos;
    set_is_verified(card.is_verified);
    set_Is_follow(card.is_follow);
}

void to_json(nlohmann::json& json, const ArtistItem& value)
{
    // The cast selects the SimpleUser overload; without it this function would call itself
    // endlessly.
    to_json(json, static_cast<const SimpleUser&>(value));
    json["photos"] = Records::WriteList(value.Photos);
}

void from_json(const nlohmann::json& json, ArtistItem& value)
{
    from_json(json, static_cast<SimpleUser&>(value));
    Records::ReadList(json, "photos", value.Photos);
}

} // namespace Quorbel
