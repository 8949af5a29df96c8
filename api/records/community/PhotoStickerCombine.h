#pragma once

#include "api/records/common/RecordJson.h"
#include "api/records/common/ResponceWith.h"

#include <memory>

namespace Quorbel {

class Photo;

// A profile's photos and stickers in one answer. JSON: stickers, photos.
struct ContentClass {
    Records::SharedList<Photo> stickers;
    Records::SharedList<Photo> photos;
};

// The answer of a profile's photos and stickers.
class PhotoStickerCombine : public ResponceWith<ContentClass> {};

void to_json(nlohmann::json& json, const ContentClass& value);
void from_json(const nlohmann::json& json, ContentClass& value);

} // namespace Quorbel
