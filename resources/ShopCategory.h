#pragma once

#include "api/records/shop/ShopItem.h"
#include "resources/Category.h"
#include "resources/FontDetail.h"
#include "resources/MaskDetail.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <memory>

namespace Quorbel::Resources {

// The descriptor of one shop package: its category and the resources it
// carries, by kind. `packageName` (not part of the JSON) is the package's
// item identifier, through which its entries are found again. A chooser also
// makes one, not installed, as the placeholder of a catalogue package.
//
// JSON: the members of Category, then category_name, cliparts,
// collage_backgrounds, collage_frames, frames, masks, texts.
class ShopCategory : public Category {
public:
    QString category_name;
    // Assign through set_cliparts, which numbers the stickers.
    QList<std::shared_ptr<Detail>> cliparts;
    QList<std::shared_ptr<Detail>> collage_backgrounds;
    QList<std::shared_ptr<Detail>> collage_frames;
    QList<std::shared_ptr<Detail>> frames;
    QList<std::shared_ptr<MaskDetail>> masks;
    QList<std::shared_ptr<FontDetail>> texts;

    QString packageName;
    // The catalogue entry of the package; may be none.
    std::shared_ptr<ShopItem> Item;
    // The category icon decoded from the installed package (GetCategoryIcon).
    QImage iconImg;
    // Preview picture addresses of a package that is not installed.
    QStringList previewItemsUrl;

    // Stores the stickers and gives each, in list order, the identifier
    // `category_name` followed by its position, and as category name the
    // package identifier of Item (none without Item).
    void set_cliparts(QList<std::shared_ptr<Detail>> value);

    bool IsInstalled() const { return isInstalled; }
    // Stores the flag and raises "IsInstalled", "name" and "ItemIcon". Setting
    // it true also marks Item installed; false leaves Item as it is (a
    // placeholder does not uninstall its package).
    void set_IsInstalled(bool value);

    // Installed: category_name; otherwise the name of Item's data (none
    // without Item).
    QString get_name() const override;
    // "<base_url>package_icon/<shop_item_uid>_icons/banner_2.jpg" of Item's
    // data; empty without Item.
    QString BannerUrl() const override;
    // The colour of Item's data; "#F5F5F5" without Item.
    QString DetailsBackgroundColor() const override;
    // Installed: iconImg; otherwise Item's category icon address (empty
    // without Item).
    QVariant ItemIcon() const override;
    bool IsFromShop() const override { return true; }

    // Loads the category icon from the installed package into iconImg, then
    // raises "iconImg" and "ItemIcon"; iconImg stays empty when the package
    // has none (and nothing is raised). Started, not awaited: a failure goes
    // to the application's handler of unhandled failures.
    void GetCategoryIcon();
    // The same as a task, which ends with the failure.
    QCoro::Task<void> GetCategoryIconAsync();

private:
    bool isInstalled = false;
};

void to_json(nlohmann::json& json, const ShopCategory& value);
void from_json(const nlohmann::json& json, ShopCategory& value);

} // namespace Quorbel::Resources
