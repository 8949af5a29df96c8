#include "social/hashtags/HashtagRules.h"

#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/Photo.h"
#include "api/records/community/TagData.h"

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

TEST(HashtagRules, TheTagIsTheLinksFirstParameterOrTheTitle)
{
    struct Case {
        const char* name;
        const char* action;
        const char* title;
        bool fromExplore;
        const char* expected;
    } const cases[] = {
        {"explore chip with a tag link", "quorbel://photos?tag=sea&reworkable=1", "#Sea", true, "sea"},
        {"explore chip with an encoded tag", "quorbel://photos?tag=street%20art", "#street art", true, "street art"},
        {"explore chip without a link", "", "#sea", true, "sea"},
        {"not from explore, no link", "", "#sea", false, "#sea"},
        {"tag only as the second parameter", "quorbel://photos?type=top&tag=sea", "Top", false, "Top"},
        {"link without a query", "quorbel://photos", "sky", false, "sky"},
        {"first parameter without a value", "quorbel://photos?tag", "sky", false, "sky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExploreDataItem item;
        item.action = QString::fromLatin1(c.action);
        item.title = QString::fromLatin1(c.title);
        item.OpenFromExplore = c.fromExplore;
        EXPECT_EQ(HashtagRules::TagName(item), QString::fromLatin1(c.expected));
    }
}

TEST(HashtagRules, TheTextColourFollowsTheBackground)
{
    struct Case {
        const char* name;
        const char* background;
        const char* text;
        const char* expectedText;
        bool magenta;
    } const cases[] = {
        {"white", "ffffff", "000000", "4D4D4F", true},
        {"white with alpha first", "80FFFFFF", "000000", "4D4D4F", true},
        {"coloured with alpha first", "FFFFFFF0", "000000", "FFFFFF", false},
        {"coloured", "C2098B", "000000", "FFFFFF", false},
        {"too short to be a colour", "fff", "123456", "123456", false},
        {"absent", "", "123456", "123456", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TagData tag;
        tag.background_color = QString::fromLatin1(c.background);
        tag.text_color = QString::fromLatin1(c.text);
        const ExploreDataItem notFromExplore;
        EXPECT_EQ(HashtagRules::ApplyColours(tag, notFromExplore), c.magenta);
        EXPECT_EQ(tag.text_color, QString::fromLatin1(c.expectedText));
    }
}

TEST(HashtagRules, AnExploreChipLendsTheTagItsLook)
{
    TagData tag;
    tag.background_color = QStringLiteral("FFFFFF");
    tag.title = QStringLiteral("summer");
    ExploreDataItem chip;
    chip.OpenFromExplore = true;
    chip.title = QStringLiteral("#Summer");
    chip.text_color = QStringLiteral("FFFFFF");
    chip.bg_color = QStringLiteral("C2098B");

    TagData plain = tag;
    EXPECT_TRUE(HashtagRules::ApplyColours(plain, chip)); // no own background: the text colour, white
    EXPECT_EQ(plain.title, QStringLiteral("#Summer"));

    chip.set_HasBackground(true);
    EXPECT_FALSE(HashtagRules::ApplyColours(tag, chip));
    EXPECT_EQ(tag.background_color, QStringLiteral("C2098B"));
    EXPECT_EQ(tag.text_color, QStringLiteral("FFFFFF"));
}

TEST(HashtagRules, ListSizesFollowTheTabWidth)
{
    struct Case {
        double width;
        double recent;
        double popular;
    } const cases[] = {
        {0, 280, 280}, {639, 634.0 / 3, 639.0 * 9 / 16}, {640, 633.0 / 4, 360},
        {819, 812.0 / 4, 819.0 * 9 / 16}, {820, 811.0 / 5, 820.0 * 9 / 16}, {1080, 1069.0 / 6, 607.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_DOUBLE_EQ(HashtagRules::RecentItemSize(c.width), c.recent);
        EXPECT_DOUBLE_EQ(HashtagRules::PopularItemHeight(c.width), c.popular);
    }
}

TEST(HashtagRules, AdsOnlyWhereTheyFitAndNeverOnAPhone)
{
    for (int position = 0; position < 13; ++position) {
        SCOPED_TRACE(position);
        const bool fourth = position == 3 || position == 7 || position == 11;
        EXPECT_EQ(HashtagRules::PopularAdAt(position, false, 729), fourth);
        EXPECT_FALSE(HashtagRules::PopularAdAt(position, false, 728));
        EXPECT_FALSE(HashtagRules::PopularAdAt(position, true, 1200));
    }
    EXPECT_FALSE(HashtagRules::PopularAdAt(-1, false, 1200)); // a photo that is not in the list
    EXPECT_FALSE(HashtagRules::SideAdsVisible(false, 1344));
    EXPECT_TRUE(HashtagRules::SideAdsVisible(false, 1345));
    EXPECT_FALSE(HashtagRules::SideAdsVisible(true, 1600));
}

TEST(HashtagRules, AReworkablePhotoSaysSoInATagOrItsCaption)
{
    struct Case {
        const char* name;
        QStringList tags;
        const char* caption;
        bool expected;
    } const cases[] = {
        {"tag in capitals", {QStringLiteral("sea"), QStringLiteral("ReWorkable")}, "", true},
        {"caption", {}, "my #Reworkable sky", true},
        {"a longer tag", {QStringLiteral("reworkable2")}, "plain", false},
        {"neither", {}, "reworkable without the hash", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Photo photo;
        photo.set_tags(c.tags);
        photo.set_mainTitle(QString::fromLatin1(c.caption));
        EXPECT_EQ(HashtagRules::IsReworkable(photo), c.expected);
    }
}

} // namespace
} // namespace Quorbel
