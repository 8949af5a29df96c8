/*
 * Checks the shop's layout arithmetic by calling the ShopGridSizing functions with plain numbers,
 * with no page or window built. Measure turns the differing result structs of the pages into one
 * Measured, so a single table of SizingCase rows can cover them all. A row states the width and
 * whichever other fields matter to it, and the loop skips the optional fields left unset. Separate
 * tests cover the home tiles, the search frame, the previews inside the popup and the agreement of
 * the popup size between pages.
 */
#include "shop/ui/ShopGridSizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace Quorbel::Shop {
namespace {

using namespace ShopGridSizing;

// Picks the sizing function that Measure calls. A new value needs a branch there too, or its rows
// are measured as a width of 0 with all else unset.
enum class Page { Category, HotItems, Search, Bundle, ItemsControl, Theme, Home, TabList };

// What one page's sizing gives, in the same fields for every page: the cell
// width (the home page's category width), the cell height, the icon size,
// the items control's left margin, the ad columns and the popup.
struct Measured {
    // The one field without an unset state: it is compared in each row, so a row that left it out
    // would expect a width of 0.
    double width = 0;
    std::optional<double> height = std::nullopt;
    std::optional<double> icon = std::nullopt;
    std::optional<double> leftMargin = std::nullopt;
    std::optional<bool> ads = std::nullopt;
    std::optional<QSize> popup = std::nullopt;
};

// Fields a page's sizing lacks are left out of the braces and stay nullopt, which tells "not
// given" apart from a real 0 or false. The height is unused for the items control, and the tab
// list uses neither the height nor the phone flag.
Measured Measure(Page page, double w, double h, bool phone)
{
    switch (page) {
    case Page::Category:
    case Page::HotItems: {
        // Both functions return the same struct, so one branch serves both pages. Their rules
        // differ: at 1500 wide the hot page expects four columns, (1496 - 4 * 12 - 12) / 4 = 359,
        // with a height of 0.8 of the width, while the category page expects a fixed height of 275
        // off a phone and 1.2 of the width on one, as in 160 by 192.
        const ItemGridSizing s = page == Page::Category ? ForCategoryPage(w, h, phone) : ForHotItemsPage(w, h, phone);
        return {.width = s.ItemWidth, .height = s.ItemHeight, .ads = s.AdColumnsVisible, .popup = s.PopupSize};
    }
    case Page::Search: {
        // In the rows that name all three, the cell is 50 taller than wide and the icon 8 narrower
        // than the cell: 90 wide gives 140 and 82. The same holds for a width of 0, where -16
        // gives 34 and -24.
        const SearchGridSizing s = ForSearchPage(w, h, phone);
        return {.width = s.ShopItemWidth, .height = s.ShopItemHeight, .icon = s.ShopIconSize, .popup = s.PopupSize};
    }
    case Page::Bundle: {
        // The height is a third of the width. One column takes the page less 12, so 500 gives 488;
        // two columns take half of that less 2, so 1000 gives 988 / 2 - 2 = 492.
        const BundleGridSizing s = ForBundlePage(w, h, phone);
        return {.width = s.ShopItemWidth, .height = s.ShopItemHeight, .popup = s.PopupSize};
    }
    case Page::ItemsControl: {
        // The left margin is 12 off a phone and 6 on one, and the width lost to a single column
        // follows it: 360 on a phone gives 348, which is 12 less, while 0 off a phone gives -18.
        const ItemsControlSizing s = ForItemsControl(w, phone);
        return {.width = s.ShopItemWidth, .leftMargin = s.GridLeftMargin};
    }
    case Page::Theme: {
        // A single column is the page less 18, as 699 gives 681, and a phone keeps one column even
        // at 1200. The fractional widths in the table expect whole results: 1000.5 gives the same
        // 472 as 1000.
        const ThemeGridSizing s = ForThemePage(w, h, phone);
        return {.width = s.ItemWidth, .popup = s.PopupSize};
    }
    case Page::Home: {
        // The lists take the page less 12. On a phone they stop at 1060, so 1500 gives 1060 there,
        // where the same rule off a phone would give 1488.
        const HomePageSizing s = ForHomePage(w, h, phone);
        return {.width = s.CategoryItemsWidth, .ads = s.AdColumnsVisible, .popup = s.PopupSize};
    }
    case Page::TabList:
        // 640 is the first width with two columns, each half the width less 3: 640 gives 317 and
        // 1000 gives 497. At 639 the item still takes the whole width, and a grid not laid out
        // yet, width 0, falls back to 280.
        return {.width = TabPageItemWidth(w)};
    }
    // Reached just for a value outside the enumerators above, since each of them returns from its
    // own branch.
    return {};
}

struct SizingCase {
    const char* what;
    Page page;
    double w;
    double h;
    bool phone;
    // Only the fields a case names are checked.
    Measured expected;
};

// Thirds and sevenths have no exact double, and the table may divide in another order than the
// code it checks, so the results can differ in their last bits.
constexpr double kTolerance = 1e-9;

TEST(ShopGridSizingTest, TheHomeTilesShareTheWidthOfTheirLists)
{
    // The tiles of the home lists widen to fill whole rows, so the full-width lists end flush at the right.
    struct Case {
        double width;
        double side;
    } const cases[] = {
        {948, (948.0 - 6 * 6) / 6},      // six columns of 150 and their gaps
        {1908, (1908.0 - 12 * 6) / 12},  // twelve
        {150, 150},                      // never below the target
        {0, 150},
        {-20, 150},
    };
    // A width of 948 holds six tiles of 150 with a gap of 6 each, 936 in all. The 12 left over is
    // shared out, so each tile grows to 912 / 6 = 152.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_DOUBLE_EQ(HomeTileSide(c.width), c.side);
    }
}

// The ad columns need more than 1344: that width itself expects false and 1344.5 expects true. A
// phone expects none even at 2000. The popup is at most 420 by 670 and shrinks to a smaller page,
// so 1000 by 500 gives 420 by 500; on a phone 360 by 640 gives 310 by 590, 50 less each way.
TEST(ShopGridSizingTest, EveryPageSizesItsCellsAdColumnsAndPopup)
{
    // Quotients are spelled out where they show the rule. For the category page at 1920, 1904 is
    // the page less 16 and 90 is 18 for each of five columns, so a cell is 1814 / 5 = 362.8. Rows
    // at width 0 expect negative sizes: the functions do not clamp them, and a clamp added there
    // would fail these rows.
    const SizingCase cases[] = {
        // The category page, the rule in full.
        // Past 1024 the cells flow into as many columns of about 320 as fit, where three fixed ones left the rest of a wide window empty.
        {"category wide", Page::Category, 1280, 800, false, {.width = (1264.0 - 54) / 3, .height = 275}},
        {"category 1920: five columns", Page::Category, 1920, 1080, false, {.width = (1904.0 - 90) / 5, .height = 275}},
        {"category 2560: seven columns", Page::Category, 2560, 1440, false, {.width = (2544.0 - 126) / 7}},
        {"category 1000", Page::Category, 1000, 800, false, {.width = 314, .height = 275}},
        {"category 800", Page::Category, 800, 600, false, {.width = 370, .height = 275}},
        {"category 640", Page::Category, 640, 600, false, {.width = 294, .height = 275}},
        {"category 500", Page::Category, 500, 600, false, {.width = 400, .height = 275}},
        {"category at the ad edge", Page::Category, 1344, 800, false, {.width = (1328.0 - 54) / 3, .ads = false}},
        {"category past the ad edge", Page::Category, 1344.5, 800, false, {.width = (1328.5 - 54) / 3, .ads = true}},
        {"category wide phone", Page::Category, 2000, 800, true, {.width = (1996.0 - 10 * 12 - 12) / 10, .ads = false}},
        {"category phone 360", Page::Category, 360, 640, true, {.width = 160, .height = 192}},
        {"category phone 300", Page::Category, 300, 640, true, {.width = 130, .height = 156}},
        {"category phone 560", Page::Category, 560, 640, true, {.width = 508.0 / 3, .height = 508.0 / 3 * 1.2}},
        {"category phone 0", Page::Category, 0, 0, true, {.width = -20, .height = -24, .ads = false}},
        {"category 0", Page::Category, 0, 0, false, {.width = -50, .height = 275, .ads = false, .popup = QSize(0, 0)}},
        // The hot items page.
        // The hot grid is not capped at 1020 wide: a wide window gets more columns instead of an empty band at the right.
        {"hot wide", Page::HotItems, 1500, 900, false, {.width = 359, .height = 359 * 0.8, .ads = true}},
        {"hot 1920: six columns", Page::HotItems, 1920, 1080, false, {.width = (1916.0 - 72 - 12) / 6}},
        {"hot 200", Page::HotItems, 200, 600, false, {.width = 172, .height = 172 * 0.8}},
        {"hot phone 200", Page::HotItems, 200, 600, true, {.width = 172, .ads = false}},
        {"hot 0", Page::HotItems, 0, 0, false, {.width = -28, .height = -28 * 0.8}},
        {"hot at the ad edge", Page::HotItems, 1344, 900, false, {.width = 320, .ads = false}},
        // The search page.
        {"search 400", Page::Search, 400, 600, false, {.width = 90, .height = 140, .icon = 82}},
        {"search 150", Page::Search, 150, 600, false, {.width = 134, .height = 184, .icon = 126}},
        {"search 1000", Page::Search, 1000, 600, false, {.width = 80.4, .height = 130.4, .icon = 72.4}},
        {"search 199, one column", Page::Search, 199, 600, false, {.width = 183}},
        {"search 200, two columns", Page::Search, 200, 600, false, {.width = 90}},
        {"search one wide column", Page::Search, 199, 600, true, {.width = 183}},
        {"search 0", Page::Search, 0, 0, false, {.width = -16, .height = 34, .icon = -24}},
        // The bundle page.
        {"bundle 1000", Page::Bundle, 1000, 800, false, {.width = 492, .height = 164}},
        {"bundle 600", Page::Bundle, 600, 800, false, {.width = 292, .height = 292.0 / 3}},
        {"bundle 500", Page::Bundle, 500, 800, false, {.width = 488}},
        {"bundle 300", Page::Bundle, 300, 800, false, {.width = 288, .height = 96}},
        {"bundle phone 360", Page::Bundle, 360, 640, true, {.width = 348, .popup = QSize(310, 590)}},
        {"bundle 0", Page::Bundle, 0, 0, false, {.width = -12, .height = -4}},
        // The tab list's item grid control.
        {"items control 1000", Page::ItemsControl, 1000, 0, false, {.width = 489, .leftMargin = 12}},
        {"items control 1400", Page::ItemsControl, 1400, 0, false, {.width = 339.5, .leftMargin = 12}},
        {"items control 650", Page::ItemsControl, 650, 0, false, {.width = 314}},
        {"items control phone 360", Page::ItemsControl, 360, 0, true, {.width = 348, .leftMargin = 6}},
        {"items control 0", Page::ItemsControl, 0, 0, false, {.width = -18}},
        // The tab list reads its grid's actual width.
        {"tab list not laid out", Page::TabList, 0, 0, false, {.width = 280}},
        {"tab list narrow", Page::TabList, 639, 0, false, {.width = 639}},
        {"tab list two columns", Page::TabList, 640, 0, false, {.width = 317}},
        {"tab list 1000", Page::TabList, 1000, 0, true, {.width = 497}},
        // The theme page.
        {"theme 800", Page::Theme, 800, 600, false, {.width = 372}},
        {"theme 1200", Page::Theme, 1200, 600, false, {.width = 372}},
        {"theme 699", Page::Theme, 699, 600, false, {.width = 681}},
        {"theme whole pixels, two columns", Page::Theme, 1000.5, 600, false, {.width = 472}},
        {"theme whole pixels, three columns", Page::Theme, 1100.7, 600, false, {.width = 338}},
        {"theme phone", Page::Theme, 1200, 600, true, {.width = 1182}},
        {"theme 0", Page::Theme, 0, 0, false, {.width = -18}},
        // The home page.
        {"home 500", Page::Home, 500, 800, false, {.width = 488, .ads = false}},
        {"home 1072", Page::Home, 1072, 800, false, {.width = 1060}},
        // Off a phone the category lists take the whole width, not 1060 at most, so a wide window shows more tiles per row.
        {"home 1073: the whole width", Page::Home, 1073, 800, false, {.width = 1061}},
        {"home 1920", Page::Home, 1920, 1080, false, {.width = 1908}},
        {"home at the ad edge", Page::Home, 1344, 800, false, {.width = 1332, .ads = false}},
        {"home past the ad edge", Page::Home, 1344.5, 800, false, {.width = 1332.5, .ads = true}},
        {"home phone, wide", Page::Home, 1500, 800, true, {.width = 1060, .ads = false}},
        {"home 0", Page::Home, 0, 0, false, {.width = -12}},
        // The popup, from any page that opens one.
        {"popup 1000 x 800", Page::Home, 1000, 800, false, {.width = 988, .popup = QSize(420, 670)}},
        {"popup 360 x 640", Page::Home, 360, 640, false, {.width = 348, .popup = QSize(360, 640)}},
        {"popup phone 360 x 640", Page::Home, 360, 640, true, {.width = 348, .popup = QSize(310, 590)}},
        {"popup 300 x 500", Page::Category, 300, 500, false, {.width = 250, .popup = QSize(300, 500)}},
        // The cell width here follows the flowing columns of a wide category page.
        {"popup 1920 x 1080", Page::Category, 1920, 1080, false, {.width = (1904.0 - 90) / 5, .popup = QSize(420, 670)}},
        {"popup 1000 x 900", Page::Theme, 1000, 900, false, {.width = 472, .popup = QSize(420, 670)}},
        {"popup only as tall as the page", Page::Search, 1000, 500, false, {.width = 80.4, .popup = QSize(420, 500)}},
    };
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Measured m = Measure(c.page, c.w, c.h, c.phone);
        // Every edge, w = 0 included, stays clear of a division by zero.
        EXPECT_TRUE(std::isfinite(m.width));
        EXPECT_NEAR(m.width, c.expected.width, kTolerance);
        if (c.expected.height) {
            // A field the row names but Measure left unset becomes NaN, which is near no number,
            // so the check fails instead of reading an empty optional.
            EXPECT_NEAR(m.height.value_or(NAN), *c.expected.height, kTolerance);
        }
        if (c.expected.icon) {
            EXPECT_NEAR(m.icon.value_or(NAN), *c.expected.icon, kTolerance);
        }
        if (c.expected.leftMargin) {
            // Whole optionals are compared here, so an unset result differs from any named value,
            // and from false or 0 too.
            EXPECT_EQ(m.leftMargin, c.expected.leftMargin);
        }
        if (c.expected.ads) {
            EXPECT_EQ(m.ads, c.expected.ads);
        }
        if (c.expected.popup) {
            EXPECT_EQ(m.popup, c.expected.popup);
        }
    }
}

// The home page's popup is the yardstick for the other five pages. This catches a page that gets a
// rule of its own, while the table above pins the actual numbers.
TEST(ShopGridSizingTest, EveryPageThatOpensAPopupSizesItAlike)
{
    // 360 by 640 appears with and without the phone flag because the flag alone changes the popup
    // there.
    const struct {
        double w;
        double h;
        bool phone;
    } sizes[] = {{1000, 800, false}, {360, 640, false}, {360, 640, true}, {300, 500, false}, {1920, 1080, true}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.w << " x " << size.h << (size.phone ? " phone" : ""));
        const QSize popup = ForHomePage(size.w, size.h, size.phone).PopupSize;
        EXPECT_EQ(ForCategoryPage(size.w, size.h, size.phone).PopupSize, popup);
        EXPECT_EQ(ForHotItemsPage(size.w, size.h, size.phone).PopupSize, popup);
        EXPECT_EQ(ForSearchPage(size.w, size.h, size.phone).PopupSize, popup);
        EXPECT_EQ(ForBundlePage(size.w, size.h, size.phone).PopupSize, popup);
        EXPECT_EQ(ForThemePage(size.w, size.h, size.phone).PopupSize, popup);
    }
}

TEST(ShopGridSizingTest, HomeSearchFrameStaysInsideItsOverlay)
{
    // The frame is the overlay less 8 across and 4 down until it reaches 305 by 650. An overlay of
    // 313 by 654 is the first to reach both limits, and larger ones add nothing.
    EXPECT_EQ(HomeSearchFrameSize(312, 653), QSizeF(304, 649));
    EXPECT_EQ(HomeSearchFrameSize(313, 654), QSizeF(305, 650));
    EXPECT_EQ(HomeSearchFrameSize(1920, 1080), QSizeF(305, 650));
}

TEST(ShopGridSizingTest, PopupPreviewsFollowTheItemsPreviewKind)
{
    using Type = ShopIconsPreviewType;
    using Size = ShopIconsPreviewSize;
    // An image takes one column and loses 10.5 of the width, whatever its size value. Icons lose
    // 6.5 and then 4 for each column: medium at 400 gives (400 - 6.5 - 12) / 3, about 127.2. An
    // unknown kind is laid out like small icons.
    const struct {
        const char* what;
        Type type;
        Size size;
        double width;
        int columns;
        double itemSize;
    } cases[] = {
        {"one large image", Type::Image, Size::Medium, 400, 1, 400 - 10.5},
        {"one large image, any width", Type::Image, Size::Small, 310, 1, 310 - 10.5},
        {"large icons", Type::Icons, Size::Large, 400, 2, (400 - 6.5 - 8) / 2},
        {"medium icons", Type::Icons, Size::Medium, 400, 3, (400 - 6.5 - 12) / 3},
        {"small icons", Type::Icons, Size::Small, 400, 4, (400 - 6.5 - 16) / 4},
        {"unknown kind", Type::NotKnown, Size::NotKnown, 420, 4, (420 - 6.5 - 16) / 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreviewColumns(c.type, c.size), c.columns);
        EXPECT_NEAR(PreviewItemSize(c.width, c.type, c.size), c.itemSize, kTolerance);
    }

    // A single image is marked by the index -1 whatever the count, even 0, so an image item still
    // has one preview to show.
    EXPECT_EQ(PreviewIndexes(Type::Image, 5), std::vector<int>{-1});
    EXPECT_EQ(PreviewIndexes(Type::Image, 0), std::vector<int>{-1});
    // Icon indexes start at 1 and run up to the count. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(PreviewIndexes(Type::Icons, 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PreviewIndexes(Type::NotKnown, 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(PreviewIndexes(Type::Icons, 0).empty());
}

} // namespace
} // namespace Quorbel::Shop
