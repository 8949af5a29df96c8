/*
 * Converts the paired sticker and photo lists to and from JSON; Photo.h is needed here because the
 * header only declares Photo by name.
 */
#include "api/records/community/PhotoStickerCombine.h"

#include "api/records/community/Photo.h"

namespace Quorbel {

void to_json(nlohmann::json& json, const ContentClass& value)
{
    json["stickers"] = Records::WriteList(value.stickers);
    json["photos"] = Records::WriteList(value.photos);
}

void from_json(const nlohmann::json& json, ContentClass& value)
{
    Records::ReadList(json, "stickers", value.stickers);
    Records::ReadList(json, "photos", value.photos);
}

} // namespace Quorbel
