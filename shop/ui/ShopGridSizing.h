#pragma once

#include "api/records/shop/ShopItemData.h"

#include <QSize>
#include <QSizeF>

#include <vector>

// The cell sizes of the shop's item grids, whether the banner ad columns
// show, and the size of an open item popup, all from the size of the grid
// that changed (w by h) and whether the device is a phone. One function per
// page; each page copies the result into its bindable properties inside its
// size-changed handler. Arithmetic is in doubles, as the pages' properties.
namespace Quorbel::Shop::ShopGridSizing {

// The category and hot-items pages: cell width and height, ad columns, popup.
struct ItemGridSizing {
    double ItemWidth = 0;
    double ItemHeight = 0;
    bool AdColumnsVisible = false;
    QSize PopupSize;
};

// The search page: cell width, icon size and cell height, popup.
struct SearchGridSizing {
    double ShopItemWidth = 0;
    double ShopIconSize = 0;
    double ShopItemHeight = 0;
    QSize PopupSize;
};

// The bundle page: cell width and height, popup.
struct BundleGridSizing {
    double ShopItemWidth = 0;
    double ShopItemHeight = 0;
    QSize PopupSize;
};

// The tab list's item grid control: cell width and the left margin of its
// item grid (the other margins are 0).
struct ItemsControlSizing {
    double ShopItemWidth = 0;
    double GridLeftMargin = 0;
};

// The theme page: cell width, popup.
struct ThemeGridSizing {
    double ItemWidth = 0;
    QSize PopupSize;
};

// The home page: the width of its category lists, ad columns, popup.
struct HomePageSizing {
    double CategoryItemsWidth = 0;
    bool AdColumnsVisible = false;
    QSize PopupSize;
};

ItemGridSizing ForCategoryPage(double w, double h, bool isPhone);
ItemGridSizing ForHotItemsPage(double w, double h, bool isPhone);
SearchGridSizing ForSearchPage(double w, double h, bool isPhone);
BundleGridSizing ForBundlePage(double w, double h, bool isPhone);
ItemsControlSizing ForItemsControl(double w, bool isPhone);
ThemeGridSizing ForThemePage(double w, double h, bool isPhone);
HomePageSizing ForHomePage(double w, double h, bool isPhone);

// The side of the home page's square tiles (categories, hot items, bundles)
// for the width of its category lists: as many columns of HomeTileTarget and
// HomeTileGap as fit share the width, never smaller than HomeTileTarget.
constexpr double HomeTileTarget = 150;
constexpr double HomeTileGap = 6;
double HomeTileSide(double categoryItemsWidth);

// The tab list's item width, read from the actual width of its grid; a grid
// not laid out yet (width 0) gives a nominal 280.
double TabPageItemWidth(double actualWidth);

// The home page's search frame inside a search overlay of the given size.
QSizeF HomeSearchFrameSize(double w, double h);

// The item popup's preview edge for a popup of the given width: the previews
// sit in 1 ("image"), 2 ("large"), 3 ("medium") or 4 columns.
int PreviewColumns(ShopIconsPreviewType type, ShopIconsPreviewSize size);
double PreviewItemSize(double popupWidth, ShopIconsPreviewType type, ShopIconsPreviewSize size);

// The preview image indexes the popup shows: -1 (the one large preview) for
// "image", else 1 to previewCount.
std::vector<int> PreviewIndexes(ShopIconsPreviewType type, int previewCount);

} // namespace Quorbel::Shop::ShopGridSizing
