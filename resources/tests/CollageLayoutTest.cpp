/*
 * Checks how the outlines and handles of collage cells are read from text, and how a canvas size
 * is chosen. Static readers are tested directly for the number format. CollageLayout objects are
 * used where it matters when reading happens: they take the text at construction, and errors
 * surface once the points are asked for. Two tests change the language settings to show that the
 * decimal point stays a point.
 */
#include "resources/CollageLayout.h"
#include "core/tests/support/DecimalCommaLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace Quorbel::Resources {
namespace {

using Points = std::vector<CollagePoint>;

TEST(CollageLayout, ReadsCellOutlinesAndIgnoresExtraVertexFields)
{
    // The second string mixes what a number may look like: a third field that is dropped, a tab
    // before a piece, a plus sign, and exponents in either case, so "-1e-1" is -0.1.
    const CollagePaths rows =
        CollageLayout::ReadPaths({"0,0 0,1 1,1 1,0", "0.25,0.75,9 \t0.5,-1e-1 +1,2E0"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (Points{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_EQ(rows[1], (Points{{0.25f, 0.75f}, {0.5f, -0.1f}, {1, 2}}));
    EXPECT_TRUE(CollageLayout::ReadPaths({}).empty());
}

TEST(CollageLayout, ReadsTheSameNumbersUnderADecimalCommaLanguage)
{
    // The default locale is shared by the whole process, so it is saved here and put back straight
    // after the read.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const CollagePaths rows = CollageLayout::ReadPaths({"0.5,1 0.125,0.875"});
    QLocale::setDefault(previous);
    EXPECT_EQ(rows.front(), (Points{{0.5f, 1}, {0.125f, 0.875f}}));
}

TEST(CollageLayout, ReadsTheSameNumbersUnderADecimalCommaCLocale)
{
    const Quorbel::Testing::DecimalCommaLocale comma;
    // The C library's locale is separate from QLocale's default and needs its own test. Without
    // the locale installed the read would run under a decimal point and prove nothing, hence the
    // skip.
    if (!comma.IsActive())
        GTEST_SKIP() << "the locale " << Quorbel::Testing::DecimalCommaLocale::Name << " is not installed (scripts/deps.sh makes it)";
    EXPECT_EQ(CollageLayout::ReadPaths({"0.5,1 0.125,0.875"}).front(), (Points{{0.5f, 1}, {0.125f, 0.875f}}));
}

TEST(CollageLayout, ReadsHandleGroupsWithTheFirstCharacterAsTag)
{
    // The tag is one character, so "hv" yields 'h', and the fourth field is ignored.
    const CollageHandles rows = CollageLayout::ReadControls({"0,2,v 1,0,v", "3,1,hv,extra"});
    ASSERT_EQ(rows.size(), 2);
    ASSERT_EQ(rows[0].size(), 2);
    EXPECT_EQ(rows[0][0].X, 0);
    EXPECT_EQ(rows[0][0].Y, 2);
    EXPECT_EQ(rows[0][1].X, 1);
    EXPECT_EQ(rows[0][1].C, u'v');
    EXPECT_EQ(rows[1][0].X, 3);
    EXPECT_EQ(rows[1][0].Y, 1);
    EXPECT_EQ(rows[1][0].C, u'h');
}

TEST(CollageLayout, BadTextFailsWithAMessageNamingThePiece)
{
    const struct {
        QStringList paths;
        QStringList controls;
        const char* named;
    } cases[] = {
        {{"0,0  0,1"}, {}, "piece 1 (\"\")"},  // doubled space: an empty piece
        {{"0,0 0,1 "}, {}, "piece 2 (\"\")"},  // trailing space
        {{"0,0 0.5"}, {}, "needs 2"},
        {{"0,0 0,1", "0,x"}, {}, "paths string 1"},
        {{"0,0 1.5.5,1"}, {}, "\"1.5.5\" is not a number"},
        {{"0,0 0,1"}, {"0,1 3,1"}, "needs 3"},
        {{"0,0 0,1"}, {"3,1,"}, "tag field is empty"},
        {{"nan,0"}, {}, "not a number"},
    };
    // Pieces and strings are counted from 0: "0,0  0,1" splits into "0,0", "" and "0,1", so the
    // empty one is piece 1. The rows with bad controls have good paths, so their error must come
    // from the second call. Construction stays outside the try because it is not expected to
    // throw.
    for (const auto& c : cases) {
        const CollageLayout layout(c.paths, c.controls);
        try {
            layout.PathsPoints();
            layout.ControlsPoints();
            ADD_FAILURE() << "read without error: " << c.named;
        } catch (const CollageLayoutError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

TEST(CollageLayout, KeepsTheFirstGoodReadAndNothingFromAFailedOne)
{
    const CollageLayout layout(QStringList{"0,0 1,0 1,1"}, std::nullopt);
    const auto first = layout.PathsPoints();
    // Compares the returned pointers, so equality means the same stored points and not a second
    // read. Text that was not given yields null instead of an empty list.
    EXPECT_EQ(layout.PathsPoints(), first);
    EXPECT_EQ(layout.ControlsPoints(), nullptr);
    EXPECT_EQ(CollageLayout(std::nullopt, std::nullopt).PathsPoints(), nullptr);

    const CollageLayout broken(QStringList{"0,0 1"}, std::nullopt);
    EXPECT_THROW(broken.PathsPoints(), CollageLayoutError);
    // The repeated call must throw again: a failed read may not be remembered as an empty result.
    EXPECT_THROW(broken.PathsPoints(), CollageLayoutError);
}

TEST(CollageLayout, CanvasSizeTakesPixelsOrTheRatioOnALongSideOf1024)
{
    // Sides up to 1 are a ratio whose longer side becomes 1024, so 0.75 gives 768. This makes 1 by
    // 1 a square ratio and not a single pixel, larger values are pixels as they stand, and 0 by 0
    // falls back to the square.
    EXPECT_EQ(CollageLayout::CanvasSize(1, 0.75), QSize(1024, 768));
    EXPECT_EQ(CollageLayout::CanvasSize(0.75, 1), QSize(768, 1024));
    EXPECT_EQ(CollageLayout::CanvasSize(1, 1), QSize(1024, 1024));
    EXPECT_EQ(CollageLayout::CanvasSize(1080, 1920), QSize(1080, 1920));
    EXPECT_EQ(CollageLayout::CanvasSize(0, 0), QSize(1024, 1024));
}

} // namespace
} // namespace Quorbel::Resources
