#include "api/records/community/ActionableExplore.h"
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/TagItem.h"
#include "controls/text/ColorTextButton.h"
#include "controls/text/TagsControl.h"
#include "texts/TextDirection.h"

#include <QFont>
#include <QFontMetrics>
#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

QList<std::shared_ptr<TagItem>> Tags(const QStringList& names)
{
    QList<std::shared_ptr<TagItem>> tags;
    for (const QString& name : names) {
        auto tag = std::make_shared<TagItem>();
        tag->tag = name;
        tags << tag;
    }
    return tags;
}

std::shared_ptr<ActionableExplore> Section(int rowSize, bool background, const QStringList& titles)
{
    auto section = std::make_shared<ActionableExplore>();
    section->row_size = rowSize;
    section->has_background = background;
    section->data = std::make_shared<QList<std::shared_ptr<ExploreDataItem>>>();
    for (const QString& title : titles) {
        auto item = std::make_shared<ExploreDataItem>();
        item->title = title;
        item->text_color = QStringLiteral("112233");
        section->data->append(item);
    }
    return section;
}

QStringList Titles(const TagsControl::Row& row)
{
    QStringList titles;
    for (const auto& item : row)
        titles << TextDirection::WithoutIsolates(item->title);
    return titles;
}

TEST(TagsControlTest, ATagListCyclesTheColoursAndFillsTheNarrowerOfTwoRows)
{
    TagsControl control;
    control.set_TagsList(Tags({"cats", "#dogs", "a", "b", "c", "d", "e", "f"}));
    const auto& rows = control.HashtagsDataModel();
    ASSERT_EQ(rows.size(), 2);
    // The colour each tag got, read by title since the rows interleave them.
    QMap<QString, QString> colourOf;
    for (const auto& row : rows) {
        for (const auto& item : row) {
            EXPECT_FALSE(item->HasBackground());
            colourOf[TextDirection::WithoutIsolates(item->title)] = item->text_color;
        }
    }
    const QStringList expectedColours{"00A3FF", "05CFC7", "BADE29", "FFCF03", "A02795", "7852A2", "00A3FF", "05CFC7"};
    const QStringList titles{"#cats", "#dogs", "#a", "#b", "#c", "#d", "#e", "#f"};
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(colourOf.value(titles.at(i)), expectedColours.at(i)) << titles.at(i).toStdString();

    // Greedy by measured width: each tag goes to the row that is narrowest
    // so far, the first row on a tie.
    QFont font;
    font.setPointSize(12);
    const QFontMetricsF metrics(font);
    qreal widths[2] = {0, 0};
    QList<QStringList> expected(2);
    for (const QString& title : titles) {
        const int row = widths[1] < widths[0] ? 1 : 0;
        widths[row] += metrics.horizontalAdvance(QLatin1Char('_') + title + QStringLiteral("__"));
        expected[row] << title;
    }
    EXPECT_EQ(Titles(rows.at(0)), expected.at(0));
    EXPECT_EQ(Titles(rows.at(1)), expected.at(1));
    EXPECT_EQ(Titles(rows.at(0)).first(), QStringLiteral("#cats"));
    EXPECT_EQ(Titles(rows.at(1)).first(), QStringLiteral("#dogs"));
}

TEST(TagsControlTest, TheShortestStringIsMeasuredAndTheEarlierWinsATie)
{
    struct Case {
        QStringList texts;
        int expected;
    } const cases[] = {
        {{}, 0},
        {{"", ""}, 0},
        {{"_#long_tag__", "_#x__"}, 1},
        {{"WWWW", "iiii"}, 1},
        {{"same", "same", "s"}, 2},
        {{"ab", "ab"}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TagsControl::GetShortestStringIndex(c.texts), c.expected) << c.texts.join('|').toStdString();
}

TEST(TagsControlTest, ASectionGetsOneRowFewerOnTheDesktopAndKeepsItsColours)
{
    TagsControl control;
    control.set_HashtagsData(Section(3, true, {"#a", "#b", "#c", "#d"}));
    ASSERT_EQ(control.HashtagsDataModel().size(), 2);
    int chips = 0;
    for (const auto& row : control.HashtagsDataModel()) {
        for (const auto& item : row) {
            EXPECT_TRUE(item->HasBackground());
            EXPECT_EQ(item->text_color, QStringLiteral("112233"));
            ++chips;
        }
    }
    EXPECT_EQ(chips, 4);
    EXPECT_EQ(control.findChildren<QAbstractButton*>(QStringLiteral("HashtagChip")).size(), 4);

    // With a background, each chip shows its own or translucent white.
    auto section = Section(2, true, {"#own", "#none"});
    section->data->at(0)->bg_color = QStringLiteral("FF00FF00");
    control.set_HashtagsData(section);
    QMap<QString, QColor> backgrounds;
    for (const ColorTextButton* chip : control.findChildren<ColorTextButton*>(QStringLiteral("HashtagChip")))
        backgrounds[TextDirection::WithoutIsolates(chip->text())] = chip->Background();
    EXPECT_EQ(backgrounds.value("#own"), QColor(0, 255, 0));
    EXPECT_EQ(backgrounds.value("#none"), QColor::fromString(QStringLiteral("#4DFFFFFF")));

    // A section that leaves no row changes nothing.
    control.set_HashtagsData(Section(1, false, {"#z"}));
    EXPECT_EQ(control.HashtagsDataModel().size(), 1);
    EXPECT_EQ(Titles(control.HashtagsDataModel().at(0)).first(), QStringLiteral("#own"));
}

TEST(TagsControlTest, ClickingAChipRaisesItsItemOnceWithTheControlAsSender)
{
    TagsControl control;
    control.set_TagsList(Tags({"cats", "dogs", "birds"}));
    control.resize(400, 100);
    control.show();
    QObject* sender = nullptr;
    QList<std::shared_ptr<ExploreDataItem>> raised;
    QObject::connect(&control, &TagsControl::HshtagItem_Selected,
                     [&](QObject* from, const std::shared_ptr<ExploreDataItem>& item) {
                         sender = from;
                         raised << item;
                     });
    QAbstractButton* dogs = nullptr;
    for (QAbstractButton* chip : control.findChildren<QAbstractButton*>(QStringLiteral("HashtagChip")))
        if (TextDirection::WithoutIsolates(chip->text()) == QLatin1String("#dogs"))
            dogs = chip;
    ASSERT_TRUE(dogs);
    QTest::mouseClick(dogs, Qt::LeftButton);
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(sender, &control);
    EXPECT_EQ(raised.first(), control.HashtagsDataModel().at(1).first());
    EXPECT_EQ(TextDirection::WithoutIsolates(raised.first()->title), QStringLiteral("#dogs"));
}

} // namespace
} // namespace Quorbel
