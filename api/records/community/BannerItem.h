#pragma once

#include "api/answers/Responce.h"
#include "api/records/community/BannerData.h"

#include <QString>

#include <memory>

namespace Quorbel {

// An element of the paged banner lists.
class BannerItem : public Responce {
public:
    BannerItem() { SetDefaultValues(); }

    QString created;
    std::shared_ptr<BannerData> data;
    QString id;
    QString type;
    double weight = 0;

    // A banner without a weight counts once.
    double Weight() const { return weight == 0 ? 1 : weight; }
};

void to_json(nlohmann::json& json, const BannerItem& value);
void from_json(const nlohmann::json& json, BannerItem& value);

} // namespace Quorbel
