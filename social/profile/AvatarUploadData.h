#pragma once

#include "api/answers/Responce.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace Quorbel {

// The answer of an avatar or cover upload: the common answer plus the address
// of the stored image. Only an answer that carries the address counts as a
// replaced image.
class AvatarUploadData : public Responce {
public:
    std::optional<QString> url;
};

void to_json(nlohmann::json& json, const AvatarUploadData& value);
void from_json(const nlohmann::json& json, AvatarUploadData& value);

} // namespace Quorbel
