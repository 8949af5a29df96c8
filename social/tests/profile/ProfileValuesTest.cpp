/*
 * Checks the plain functions behind the profile: the sizes that follow a list's width, and the
 * texts made from counts, collections and account names. They run on tables and single values,
 * with no window, service or signed-in account. ForWidth hands its result back as a value, so a
 * test reads the sizes from what it returns.
 */
#include "social/profile/ProfileItemSizes.h"
#include "social/profile/UserConverterFunctions.h"

#include "api/records/community/StasheryItem.h"
#include "texts/TextDirection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Quorbel {
namespace {

TEST(ProfileItemSizesTest, ColumnsFollowTheListWidth)
{
    struct Case {
        double width, items, collection;
    };
    // From 100 wide upwards an item is (width - 2 * (columns + 1)) / columns: 499 has two columns,
    // (499 - 6) / 2 = 246.5, and 500 has three, (500 - 8) / 3 = 164. A collection takes width -
    // 20. At 4 both would be negative and are held at 0, while 0 itself gives the defaults.
    const Case cases[] = {
        {0, 220, 290},         {100, 47, 80},            {400, 197, 380},   {499, 246.5, 479},
        {500, 164, 480},       {600, 592.0 / 3, 580},    {839, 277, 819},   {840, 207.5, 820},
        {1000, 247.5, 980},    {4, 0, 0},
        // Wide lists: columns of about 300, more of them rather than larger; four
        // columns alone would be 477 wide at 1920 and show few posts.
        {1280, 1270.0 / 4, 1260}, {1920, 1906.0 / 6, 1900}, {2560, 2542.0 / 8, 2540},
    };
    for (const Case& c : cases) {
        const ProfileItemSizes sizes = ProfileItemSizes{}.ForWidth(c.width);
        EXPECT_DOUBLE_EQ(sizes.ItemsWidth, c.items) << c.width;
        EXPECT_DOUBLE_EQ(sizes.StasheryItemWidth, c.collection) << c.width;
        EXPECT_DOUBLE_EQ(sizes.StickerSize(), c.items / 1.5) << c.width;
    }
}

TEST(ProfileItemSizesTest, OnlyAListNotLaidOutResetsTheAvatar)
{
    ProfileItemSizes sizes;
    sizes.AvatarSize = 64;
    EXPECT_EQ(sizes.ForWidth(600).AvatarSize, 64);
    EXPECT_EQ(sizes.ForWidth(0).AvatarSize, ProfileItemSizes::DefaultAvatarSize);
    // Comparisons with NaN are false, so a plain "width <= 0" would let it through into the
    // arithmetic.
    const ProfileItemSizes nan = sizes.ForWidth(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(std::isnan(nan.ItemsWidth));
    EXPECT_EQ(nan.ItemsWidth, ProfileItemSizes::DefaultItemsWidth);
}

TEST(UserConverterFunctionsTest, CountsAreShortenedWithTheirRemainderDropped)
{
    // Division drops the rest, so 999,999 gives 999K where rounding would give 1000K.
    const std::pair<int, const char*> cases[] = {{0, "0"},          {99'999, "99999"},   {100'000, "100K"},
                                                 {123'456, "123K"}, {999'999, "999K"},   {1'000'000, "1M"},
                                                 {1'999'999, "1M"}, {2'500'000, "2M"}};
    for (const auto& [count, text] : cases)
        EXPECT_EQ(UserConverterFunctions::CountRegulatoryFunc()(count), QString::fromLatin1(text)) << count;
}

TEST(UserConverterFunctionsTest, ACollectionsTitleCarriesItsCountAndOtherValuesNone)
{
    auto trips = std::make_shared<StasheryItem>();
    trips->set_title(QStringLiteral("Trips"));
    trips->set_photos_count(12);
    EXPECT_EQ(UserConverterFunctions::StasheryTitleFunc()(QVariant::fromValue(trips)), QStringLiteral("Trips(12)"));
    EXPECT_EQ(UserConverterFunctions::StasheryTitleFunc()(QVariant(QStringLiteral("Trips"))), QString());
    // The variant holds the right type here, but the pointer inside it is null.
    EXPECT_EQ(UserConverterFunctions::StasheryTitleFunc()(QVariant::fromValue(std::shared_ptr<StasheryItem>())),
              QString());
    EXPECT_EQ(UserConverterFunctions::AtToTextFunc()(QStringLiteral("ann")), TextDirection::Isolated(u"@ann"));
}

} // namespace
} // namespace Quorbel
