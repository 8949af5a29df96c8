#pragma once

#include "composition/resources/Category.h"
#include "composition/resources/FontDetail.h"
#include "composition/resources/MaskDetail.h"

#include <QList>
#include <QString>

#include <memory>

namespace Quorbel::Resources {

// The descriptor of one shop package: its category and the resources it
// carries, by kind. `packageName` (not part of the JSON) is the package's
// item identifier, through which its entries are found again.
class ShopCategory : public Category {
public:
    QString category_name;
    QList<std::shared_ptr<Detail>> cliparts;
    QList<std::shared_ptr<Detail>> collage_backgrounds;
    QList<std::shared_ptr<Detail>> collage_frames;
    QList<std::shared_ptr<Detail>> frames;
    QList<std::shared_ptr<MaskDetail>> masks;
    QList<std::shared_ptr<FontDetail>> texts;

    QString packageName;
};

void to_json(nlohmann::json& json, const ShopCategory& value);
void from_json(const nlohmann::json& json, ShopCategory& value);

} // namespace Quorbel::Resources
