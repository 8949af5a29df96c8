#pragma once

#include "api/records/editor/ItemType.h"
#include "resources/Category.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace Quorbel::Resources {

class ColorCategory;

using Categories = QList<std::shared_ptr<Category>>;

// The resource lists the program ships, one JSON file per kind of resource at
// "ms-appx:///Assets/jsons/<name>.json". Two shapes (UTF-8 JSON):
//
//   categories: an array of Category records, each with its Detail items:
//     [{"name": "Hearts", "category": "hearts", "category_icon": "ic_hearts.png",
//       "is_local": true, "fonts_real_name": [],
//       "items": [{"name": "heart", "type": 0, "icon": "ms-appx:///Assets/...png",
//                  "icon_url": "ms-appx:///Assets/...png",
//                  "resource_url": "ms-appx:///Assets/...svg", ...}]}]
//   items: an array of Detail records, which the manager wraps in one
//     category with no name, key or icon (so its items number "0", "1", ...):
//     [{"name": "paper", "type": 2, "icon_url": "ms-appx:///...", "resource_url": "ms-appx:///..."}]
//
// by kind (GetJsonFileName; the Detail members each kind's readers use):
//   Clipart        "cliparts"        categories  icon_url, resource_url (svg or png)
//   Frame          "frames"          categories  icon_url, resource_url
//   Background     "backgrounds"     items       icon_url, resource_url, fill_type
//   CollageFrame   "collage_frames"  categories  icon_url, resource_url, frame {iconUrl, url,
//                                                images [{image {posX, posY, width, height, angle}}]}
//   CollageGrid    "collage_meta"    categories  cellCount, width, height, paths, controls
//                                                (the collage layout strings), orientation
//   TextArt        "font"            categories  fonts_real_name ["font_N.ttf#Family", ...],
//                                                is_local true for the ones the font chooser lists
//   LensFlare      "lens_flares"     items       icon_url, resource_url (a lens-flare package)
//   DrawBackground "draw_bg"         items       icon_url, resource_url, resource_url_1024
//   Mask           "mask"            categories  icon_url, resource_url, blendMode
//                                                ("blending" is not read from these lists)
//   ShapeMask      "shape"           categories  icon_url, resource_url (svg)
// `category_icon` is a file name under "ms-appx:///Assets/resources/icons/".
// Every item of a packaged list reads IsFromShop false: it is fetched by its
// address (a "ms-appx:///" address is served from the package folder), never
// from a shop package. Each category's `type` is the list's kind.
//
// Nothing is cached and nothing is caught: a missing file, text that is not
// JSON or a value of the wrong shape fails the task.
class LocalResourceManager {
public:
    static LocalResourceManager& Instance();

    // The list file's name for a kind; empty for a kind without a list.
    static QString GetJsonFileName(ItemType type);
    // The packaged categories of a kind in file order; none for a kind
    // without a list (no file is touched).
    QCoro::Task<std::optional<Categories>> GetEditionCategoriesAsync(ItemType type) const;

    // The fill colours of the background chooser, in this order.
    static const QStringList FillColors;
    // The background chooser's colour category: the colours the user picked
    // (stored as a JSON array of colour texts under key), last picked first,
    // then the fill colours; a colour already listed is not repeated.
    QCoro::Task<std::shared_ptr<ColorCategory>> GetColorfillBackgrounds(QString key) const;

private:
    LocalResourceManager() = default;
};

} // namespace Quorbel::Resources
