#pragma once

#include "api/answers/Responce.h"
#include "api/records/community/BannerData.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/common/RecordJson.h"
#include "platform/ui/Visibility.h"

#include <QString>

namespace Quorbel {

// The kinds of actionable explore sections; the explore page compares a
// section's type with these names.
enum class ActionableCardType { none = 0, banner_card = 1, tag_card = 2, navigation_card = 3, photo_card = 4 };

// One section of the actionable explore screen.
//
// JSON (after the inherited members): action, columns_count, content_url,
// data, full_screen, full_width, has_background, icon, id, index, infinite,
// key, locked, orig_title, proportion, render_type, row_size, rows, shuffle,
// subtitle, title, type, use_data, version.
class ActionableExplore : public Responce {
public:
    ActionableExplore() { SetDefaultValues(); }

    QString action;
    int columns_count = 0;
    QString content_url;
    Records::SharedList<ExploreDataItem> data;
    bool full_screen = false;
    bool full_width = false;
    bool has_background = false;
    QString icon;
    QString id;
    int index = 0;
    bool infinite = false;
    QString key;
    bool locked = false;
    QString orig_title;
    double proportion = 0;
    QString render_type;
    int row_size = 0;
    int rows = 0;
    bool shuffle = false;
    QString subtitle;
    QString title;
    QString type;
    bool use_data = false;
    QString version;

    Platform::Visibility PhotosHeaderVisibility() const
    {
        return Platform::ToVisibility(!title.isEmpty() && !subtitle.isEmpty());
    }
    Platform::Visibility ShowHashtagBackgroundVisibility() const { return Platform::ToVisibility(has_background); }
    // The items as banners (IndexOfPhoto their position), built on the first
    // read that finds items and then kept.
    const Records::SharedList<BannerData>& BannersData();

private:
    Records::SharedList<BannerData> bannersData;
};

void to_json(nlohmann::json& json, const ActionableExplore& value);
void from_json(const nlohmann::json& json, ActionableExplore& value);

} // namespace Quorbel
