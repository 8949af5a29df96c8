#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace Quorbel {

// The Graph's answer to a photo post: the new photo and its feed post.
struct FBReturnObject {
    QString id;
    QString post_id;

    // Succeeded when the Graph named the new photo.
    bool Succeeded() const { return !id.isEmpty(); }
};

// Reads the members that are there; a member of another type is left empty.
void from_json(const nlohmann::json& json, FBReturnObject& value);

} // namespace Quorbel
