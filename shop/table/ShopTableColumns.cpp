/*
 * Holds the table's layout in one list that serves two users: the CREATE TABLE text is joined from
 * it, and the row reader looks up its column positions by the same names.
 */
#include "shop/table/ShopTableColumns.h"

#include "shop/table/ShopDAO.h"

namespace Quorbel {

// The list is built on the first call and shared by later ones. Names and types are kept as bare
// pointers, so they must point to text that lives as long as the program.
const std::vector<ShopTableColumn>& ShopTableColumns()
{
    using D = ShopDAO;
    static constexpr const char* text = "TEXT";
    static constexpr const char* integer = "INTEGER";
    // The insert fills columns by position, so a column added or moved here needs the same change
    // in the insert text. DATABASE_VERSION must change too, since an existing table is rebuilt
    // only when its stored number differs.
    static const std::vector<ShopTableColumn> columns{
        // An integer primary key, so the insert's NULL gets the next row id.
        {D::ID, "INTEGER PRIMARY KEY"},
        {D::PACKAGE_ID, text}, {D::TYPE, text}, {D::CREATED, text}, {D::SHOP_ITEM_UID, text}, {D::NAME, text},
        {D::BASE_URL, text}, {D::DESCRIPTION_PACKAGE, text}, {D::RULE, text}, {D::CATEGORY_URL, text},
        {D::DOWNLOAD_URL, text}, {D::PACKAGE_PATH, text}, {D::NAME_PREFIX, text}, {D::COLOR, text},
        {D::MINI_DESCRIPTION, text}, {D::PREVIEW_TYPE, text}, {D::PREVIEW_SIZE, text}, {D::NETWORK_PROVIDER, text},
        {D::BANNER_URL, text}, {D::ICON_URL, text}, {D::PREVIEW_ICON_URL, text}, {D::CATEGORY_ICON_URL, text},
        {D::NETWORK_PROVIDER_ICON_URL, text}, {D::PROVIDER, text}, {D::CONTENT, text}, {D::BRAND, text},
        {D::PREVIEW_BACKGROUND_URL, text}, {D::BANNER_COUNT, integer}, {D::PREVIEW_COUNT, integer},
        {D::TAGS, text}, {D::HIDDEN, integer}, {D::IS_NEW, integer}, {D::IS_LIVE, integer},
        {D::HAS_CLIPART, integer}, {D::HAS_FRAME, integer}, {D::HAS_COLLAGE_BACKGROUND, integer},
        {D::HAS_COLLAGE_FRAME, integer}, {D::HAS_TEXT_ART, integer}, {D::HAS_MASK, integer},
        {D::INSTALLED, integer}, {D::HAS_LARGE_RES, integer}, {D::HAS_XLARGE_RES, integer},
        {D::HAS_XXLARGE_RES, integer}, {D::HAS_TEMPLATE, integer}, {D::DOWNLOADS, integer},
        {D::FEATURED_ORDER, "REAL"}, {D::FEATURED, integer}, {D::KEYWORDS, text}, {D::SIMILAR_ITEMS, text},
        {D::INSTALL_DATE, integer}, {D::IS_NEW_CATEGORY, integer},
    };
    return columns;
}

} // namespace Quorbel
