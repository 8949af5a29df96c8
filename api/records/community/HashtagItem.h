#pragma once

#include "api/answers/MetaData.h"
#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"
#include "api/records/community/TagData.h"

#include <memory>
#include <optional>

namespace Quorbel {

class Photo;

// A page of a hashtag's photos with the tag's description and the user's
// follow state.
//
// JSON (after the inherited members): is_follow, metadata, response,
// tag_data.
class HashtagItem : public Responce {
public:
    HashtagItem() { SetDefaultValues(); }

    bool is_follow = false;
    std::optional<MetaData> metadata;
    std::shared_ptr<TagData> tag_data;

    const Records::SharedList<Photo>& response() const { return response1; }
    // Raises response when the list is another object.
    void set_response(Records::SharedList<Photo> value);

private:
    Records::SharedList<Photo> response1;
};

void to_json(nlohmann::json& json, const HashtagItem& value);
void from_json(const nlohmann::json& json, HashtagItem& value);

} // namespace Quorbel
