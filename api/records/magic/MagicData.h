#pragma once

#include "api/answers/Responce.h"

#include <QString>

#include <memory>

namespace Quorbel {

// Where the online effects service put a result image.
// JSON: url.
struct MagicApplyData {
    QString url;
};

// The answer of the online effects service to an upload or an effect.
// JSON: the inherited members, then code, data.
class MagicData : public Responce {
public:
    int code = 0;
    std::shared_ptr<MagicApplyData> data;
};

void to_json(nlohmann::json& json, const MagicApplyData& value);
void from_json(const nlohmann::json& json, MagicApplyData& value);
void to_json(nlohmann::json& json, const MagicData& value);
void from_json(const nlohmann::json& json, MagicData& value);

} // namespace Quorbel
