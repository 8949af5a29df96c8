#pragma once

#include "api/answers/Responce.h"
#include "api/records/common/RecordJson.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace Quorbel {

// The content of an editor banner.
struct BannerNewData {
    QString action;
    QString category;
    QString image_url;
    QString message;
    QString title;
    QString type;
};

// One editor banner of the photo-source popup.
class BannerResponse {
public:
    QString created;
    std::optional<BannerNewData> data;
    QString id;
    bool is_new = false;
    nlohmann::json tags; // any JSON values, as sent
    QString type;
};

// The answer that carries the editor banners.
class BannerRootObject : public Responce {
public:
    BannerRootObject() { SetDefaultValues(); }
    Records::SharedList<BannerResponse> response;
};

void to_json(nlohmann::json& json, const BannerNewData& value);
void from_json(const nlohmann::json& json, BannerNewData& value);
void to_json(nlohmann::json& json, const BannerResponse& value);
void from_json(const nlohmann::json& json, BannerResponse& value);
void to_json(nlohmann::json& json, const BannerRootObject& value);
void from_json(const nlohmann::json& json, BannerRootObject& value);

} // namespace Quorbel
