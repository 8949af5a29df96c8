/*
 * Checks the rules behind the cloud pages as plain functions: tile size from page width, folder
 * title from its path, and upload name from the time.
 */
#include "import/network/CloudPageRules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace Quorbel::Import::CloudPageRules {
namespace {

TEST(CloudPageRulesTest, TilesFillTheWidthWithColumnsOfAtLeastTheSmallestSide)
{
    // The sides follow (width - 4 - 4n) / n for n columns: 480 gives 464 / 3 with three, while
    // four would give 115, below the smallest side of 140.
    struct Case {
        double width;
        double side;
    } const cases[] = {
        {480, 464.0 / 3}, // three columns
        {300, 144},       // two
        {292, 140},       // exactly two of the smallest side
        {291, 283},       // one column once two no longer fit
        {200, 192},
        {147, 139},       // no whole column: still the width less its margins
        {100, 92},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ItemSizeFor(c.width), c.side) << c.width;
    EXPECT_NEAR(ItemSizeFor(480), 154.67, 0.005);
}

TEST(CloudPageRulesTest, AFolderIsShownByItsLastSegment)
{
    // A trailing slash leaves an empty last segment, and a null value also gives an empty name.
    struct Case {
        QVariant value;
        QString shown;
    } const cases[] = {
        {QStringLiteral("me/skydrive"), QStringLiteral("skydrive")},
        {QStringLiteral("/Trips/2019/Summer"), QStringLiteral("Summer")},
        {QStringLiteral("Photos"), QStringLiteral("Photos")},
        {QStringLiteral("Trips/"), QString()},
        {QVariant(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderName(c.value), c.shown) << c.value.toString().toStdString();
        EXPECT_EQ(FolderNameConverter()(c.value).toString(), c.shown);
    }
    // The converter is one shared object, so two calls give the same address.
    EXPECT_EQ(&FolderNameConverter(), &FolderNameConverter());
}

TEST(CloudPageRulesTest, TheProposedNameIsTheUnixSecondsThenUploadImage)
{
    // The 999 milliseconds are cut off, not rounded up to the next second.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1700000000999, QTimeZone::utc());
    EXPECT_EQ(ProposedUploadName(now), QStringLiteral("1700000000_uploadimage"));
}

} // namespace
} // namespace Quorbel::Import::CloudPageRules
