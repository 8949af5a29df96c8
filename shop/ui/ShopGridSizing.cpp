#include "shop/ui/ShopGridSizing.h"

#include "controls/layout/TileColumns.h"
#include "controls/popups/IShopItemPopup.h"

#include <algorithm>

namespace Quorbel::Shop::ShopGridSizing {

namespace {

// The side ad columns only fit beside a wide grid, and never on a phone.
bool AdColumnsVisible(double w, bool isPhone)
{
    return !isPhone && w > 1344;
}

// Popups take whole pixels; the page size is rounded to them first.
QSize PopupSize(double w, double h, bool isPhone)
{
    return IShopItemPopup::SizeFor(QSizeF(w, h).toSize(), isPhone);
}

// A count of columns from a width, the fraction dropped towards zero.
int Columns(double width, double nominal)
{
    return static_cast<int>(width / nominal);
}

// n columns over the width a, less the gaps between them; one column takes
// half of a wide grid and all of a narrow one.
double SpreadCellWidth(int n, double a)
{
    if (n >= 2)
        return a / n - (2.0 * n - 2.0);
    return a > 550 ? a / 2 - 2 : a;
}

// c columns over the width a with 12 between cells and at the right.
double GappedCellWidth(int c, double a)
{
    return (a - 12.0 * c - 12.0) / c;
}

} // namespace

ItemGridSizing ForCategoryPage(double w, double h, bool isPhone)
{
    ItemGridSizing sizing{.AdColumnsVisible = AdColumnsVisible(w, isPhone), .PopupSize = PopupSize(w, h, isPhone)};
    const double a = w - 4;
    if (isPhone) {
        const int c = std::max(Columns(a, 184), 2);
        sizing.ItemWidth = GappedCellWidth(c, a);
        sizing.ItemHeight = sizing.ItemWidth * 1.2;
        return sizing;
    }
    if (w > 1024)
        // A wide page flows into as many columns of about 320 as fit, 18
        // between them, rather than keeping three at the left.
        sizing.ItemWidth = TileColumns::TileWidth(a - 12, 320 + 18, 18);
    else if (a < 600)
        sizing.ItemWidth = std::min(a - 46, 400.0);
    else if (a < 900)
        sizing.ItemWidth = std::min((a - 48) * 0.5, 370.0);
    else
        sizing.ItemWidth = std::min((a - 54) / 3, 320.0);
    sizing.ItemHeight = 275;
    return sizing;
}

ItemGridSizing ForHotItemsPage(double w, double h, bool isPhone)
{
    ItemGridSizing sizing{.AdColumnsVisible = AdColumnsVisible(w, isPhone), .PopupSize = PopupSize(w, h, isPhone)};
    const double a = w - 4;
    const int c = std::max(Columns(a, 304), 1);
    sizing.ItemWidth = GappedCellWidth(c, a);
    sizing.ItemHeight = sizing.ItemWidth * 0.8;
    return sizing;
}

SearchGridSizing ForSearchPage(double w, double h, bool isPhone)
{
    SearchGridSizing sizing{.PopupSize = PopupSize(w, h, isPhone)};
    sizing.ShopItemWidth = SpreadCellWidth(Columns(w, 100), w - 16);
    sizing.ShopItemHeight = sizing.ShopItemWidth + 50;
    sizing.ShopIconSize = sizing.ShopItemWidth - 8;
    return sizing;
}

BundleGridSizing ForBundlePage(double w, double h, bool isPhone)
{
    BundleGridSizing sizing{.PopupSize = PopupSize(w, h, isPhone)};
    sizing.ShopItemWidth = SpreadCellWidth(Columns(w, 350), w - 12);
    sizing.ShopItemHeight = sizing.ShopItemWidth / 3;
    return sizing;
}

ItemsControlSizing ForItemsControl(double w, bool isPhone)
{
    // Off a phone the grid is inset 12 on the left, 6 more than on a phone.
    const double leftMargin = isPhone ? 6 : 12;
    const double a = isPhone ? w - 12 : w - 12 - 6;
    return {.ShopItemWidth = SpreadCellWidth(Columns(w, 350), a), .GridLeftMargin = leftMargin};
}

ThemeGridSizing ForThemePage(double w, double h, bool isPhone)
{
    ThemeGridSizing sizing{.PopupSize = PopupSize(w, h, isPhone)};
    // Whole pixels before the margin, so wide grids get whole cell widths.
    const int whole = static_cast<int>(w);
    if (isPhone || w * 0.5 < 350)
        sizing.ItemWidth = w - 18;
    else if (w / 3 >= 350)
        sizing.ItemWidth = whole / 3 - 28;
    else
        sizing.ItemWidth = whole / 2 - 28;
    return sizing;
}

HomePageSizing ForHomePage(double w, double h, bool isPhone)
{
    // Off a phone the category lists take the whole width, however wide.
    return {.CategoryItemsWidth = isPhone && w > 1072 ? 1060 : w - 12,
            .AdColumnsVisible = AdColumnsVisible(w, isPhone),
            .PopupSize = PopupSize(w, h, isPhone)};
}

double HomeTileSide(double categoryItemsWidth)
{
    return std::max(HomeTileTarget, TileColumns::TileWidth(categoryItemsWidth, HomeTileTarget + HomeTileGap, HomeTileGap));
}

double TabPageItemWidth(double actualWidth)
{
    if (actualWidth == 0)
        return 280;
    return actualWidth < 640 ? actualWidth : (actualWidth - 6) * 0.5;
}

QSizeF HomeSearchFrameSize(double w, double h)
{
    return {w < 313 ? w - 8 : 305, h < 654 ? h - 4 : 650};
}

int PreviewColumns(ShopIconsPreviewType type, ShopIconsPreviewSize size)
{
    if (type == ShopIconsPreviewType::Image)
        return 1;
    switch (size) {
    case ShopIconsPreviewSize::Large:
        return 2;
    case ShopIconsPreviewSize::Medium:
        return 3;
    default:
        return 4;
    }
}

double PreviewItemSize(double popupWidth, ShopIconsPreviewType type, ShopIconsPreviewSize size)
{
    const int n = PreviewColumns(type, size);
    return ((popupWidth - 6.5) - 4.0 * n) / n;
}

std::vector<int> PreviewIndexes(ShopIconsPreviewType type, int previewCount)
{
    if (type == ShopIconsPreviewType::Image)
        return {-1};
    std::vector<int> indexes;
    for (int index = 1; index <= previewCount; ++index)
        indexes.push_back(index);
    return indexes;
}

} // namespace Quorbel::Shop::ShopGridSizing
