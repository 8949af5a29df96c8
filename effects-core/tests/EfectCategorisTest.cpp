// The effect catalogue: its shape, the lookup by title and the selection an
// opener passes in.
#include <gtest/gtest.h>

#include "effects-core/EfectCategoris.h"

#include <stdexcept>

namespace Quorbel {
namespace {

using namespace Qt::StringLiterals;

TEST(EfectCategoris, SevenCategoriesEachOpenedByItsHeaderAndNone)
{
    // How many looks each category holds is its records' business (their
    // places are kept by the look checksums); the frame is the catalogue's.
    const auto& categories = EfectCategoris::Categories();
    const QStringList names{u"FX"_s, u"Blur"_s, u"Artistic"_s, u"Pop Art"_s, u"Paper"_s, u"Distort"_s, u"Colors"_s};
    ASSERT_EQ(categories.size(), std::size_t(names.size()));
    for (std::size_t m = 0; m < categories.size(); ++m) {
        ASSERT_GT(categories[m].size(), 2u) << m;
        EXPECT_EQ(categories[m][0].Key, names[qsizetype(m)]);
        EXPECT_EQ(categories[m][0].Value, u"effect_none"_s);
        EXPECT_EQ(categories[m][1].Key, u"None"_s);
    }
    EXPECT_EQ(EfectCategoris::Entry(2, 7).Value, u"effect_comic_boom"_s);
    EXPECT_EQ(EfectCategoris::Entry(5, 10).Key, u"Fan"_s);
    EXPECT_THROW(EfectCategoris::Entry(6, int32_t(categories[6].size())), std::out_of_range);
    EXPECT_THROW(EfectCategoris::Entry(7, 0), std::out_of_range);
    EXPECT_THROW(EfectCategoris::Entry(-1, 1), std::out_of_range);
}

TEST(EfectCategoris, GetEffectIndexFindsTheFirstExactTitle)
{
    const std::vector<std::pair<QString, std::pair<int32_t, int32_t>>> cases{
        {u"Film"_s, {0, 13}},
        // A category name finds its header first.
        {u"Blur"_s, {1, 0}},
        {u"Motion"_s, {2, 4}},
        {u"Motion blur"_s, {1, 5}},
        {u"Negative"_s, {6, 4}},
        {u"film"_s, {0, 0}},
        {u"Glitter"_s, {0, 0}},
    };
    for (const auto& [title, expected] : cases) {
        EXPECT_EQ(EfectCategoris::GetEffectIndex(title), expected) << title.toStdString();
    }
}

TEST(EfectCategoris, DefoultParamsNameTheMenuPositionAndTheCategory)
{
    // "menu" is the position in the menu, "item" the category.
    EXPECT_EQ(EfectCategoris::SelectionOfDefoultParams({{u"menu"_s, 11}, {u"item"_s, 3}}), std::pair(3, 12));
    EXPECT_EQ(EfectCategoris::Entry(3, 12).Key, u"Popart"_s);
    EXPECT_THROW(EfectCategoris::SelectionOfDefoultParams({{u"menu"_s, 11}}), std::invalid_argument);
    EXPECT_THROW(EfectCategoris::SelectionOfDefoultParams({{u"menu"_s, 12}, {u"item"_s, 3}}), std::out_of_range);
    EXPECT_THROW(EfectCategoris::SelectionOfDefoultParams({{u"menu"_s, -1}, {u"item"_s, 3}}), std::out_of_range);
}

}  // namespace
}  // namespace Quorbel
