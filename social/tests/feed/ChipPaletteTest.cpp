/*
 * Checks the hashtag chips above the feed: how many a palette deals out, in which colours, and
 * what link each one carries. A ChipPalette keeps its place in the colour row from one call of
 * Chips to the next, so the colour test draws twice from the same one. The link test makes single
 * chips and takes their links apart again with QUrl.
 */
#include "social/feed/ChipPalette.h"
#include "texts/TextDirection.h"

#include <QSet>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

QStringList Tags(int count)
{
    QStringList tags;
    for (int i = 0; i < count; ++i)
        tags << QStringLiteral("tag%1").arg(i);
    return tags;
}

TEST(ChipPaletteTest, ShowsAtMostTwentyOfTheFollowedTags)
{
    for (const int count : {0, 3, 20, 40}) {
        SCOPED_TRACE(count);
        ChipPalette palette;
        const QStringList tags = Tags(count);
        // A set, so that a tag dealt twice makes the count below too small.
        QSet<QString> shown;
        for (const HashtagChip& chip : palette.Chips(tags)) {
            // The chip's text is wrapped in direction marks; they come off before the tag can be
            // compared with the list.
            const QString shownTag = TextDirection::WithoutIsolates(chip.hashtag);
            ASSERT_TRUE(shownTag.startsWith(u'#'));
            EXPECT_TRUE(tags.contains(shownTag.mid(1)));
            shown.insert(chip.hashtag);
        }
        EXPECT_EQ(shown.size(), std::min(count, ChipPalette::MaxChips)) << "each tag once";
    }
}

TEST(ChipPaletteTest, ColoursCycleOnAcrossReshuffles)
{
    ChipPalette palette;
    const QList<HashtagChip> first = palette.Chips(Tags(15));
    ASSERT_EQ(first.size(), 15);
    EXPECT_EQ(first.first().color, QString::fromLatin1(ChipPalette::Colors[0]));
    EXPECT_EQ(first.last().color, QString::fromLatin1(ChipPalette::Colors[14]));
    // The second draw goes on where the first stopped and wraps at 20.
    const QList<HashtagChip> second = palette.Chips(Tags(7));
    // The first draw used 0 to 14, so seven more chips take 15 to 19 and then 0 and 1.
    QStringList colours;
    for (const HashtagChip& chip : second)
        colours << chip.color;
    QStringList expected;
    for (const int index : {15, 16, 17, 18, 19, 0, 1})
        expected << QString::fromLatin1(ChipPalette::Colors[index]);
    EXPECT_EQ(colours, expected);
}

TEST(ChipPaletteTest, TheLinkCarriesTheTagAsOneEncodedValue)
{
    for (const QString& tag : {QStringLiteral("sunset"), QStringLiteral("a b&c"), QStringLiteral("x#y=z+"),
                              QStringLiteral("café")}) {
        SCOPED_TRACE(tag.toStdString());
        const HashtagChip chip = HashtagChip::Make(tag, QStringLiteral("#00C4F5"));
        EXPECT_EQ(chip.hashtag, TextDirection::Isolated(u'#' + tag));
        // Strict parsing refuses a link with a badly encoded character, where the tolerant mode
        // would quietly mend it.
        const QUrl link(chip.action, QUrl::StrictMode);
        ASSERT_TRUE(link.isValid()) << chip.action.toStdString();
        EXPECT_EQ(link.scheme(), QStringLiteral("quorbel"));
        EXPECT_EQ(link.host(), QStringLiteral("photos"));
        const QUrlQuery query(link);
        EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
                  (QList<QPair<QString, QString>>{{QStringLiteral("tag"), tag}}));
    }
}

} // namespace
} // namespace Quorbel
