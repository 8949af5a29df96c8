#include "foundation/helpers/Ext.h"
#include "shell/helpers/PointExt.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Quorbel;

TEST(ExtGeometry, RectangleTests)
{
    const QRectF unit(0, 0, 10, 10);
    const struct {
        QRectF other;
        bool intersects;
        bool contained;
    } cases[] = {
        {QRectF(10, 0, 5, 5), true, false},
        {QRectF(10, 10, 5, 5), true, false},
        {QRectF(10.5, 0, 5, 5), false, false},
        {QRectF(0, -6, 5, 5), false, false},
        {QRectF(0, 0, 10, 10), true, true},
        {QRectF(2, 2, 8, 8), true, true},
        {QRectF(2, 2, 9, 8), true, false},
        {QRectF(-1, -1, 20, 20), true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ext::IntersectsWith(unit, c.other), c.intersects) << c.other.x() << "," << c.other.y();
        EXPECT_EQ(Ext::IntersectsWith(c.other, unit), c.intersects);
        EXPECT_EQ(Ext::Contains(unit, c.other), c.contained) << c.other.x() << "," << c.other.width();
    }

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(Ext::IsRectEmpty(QRectF(0, 0, 0, 5)));
    EXPECT_TRUE(Ext::IsRectEmpty(QRectF(0, 0, 5, inf)));
    EXPECT_TRUE(Ext::IsRectEmpty(QRectF(0, 0, std::nan(""), 5)));
    EXPECT_FALSE(Ext::IsRectEmpty(QRectF(0, 0, 1, 1)));

    const QRectF r(10, 10, 20, 10);
    EXPECT_EQ(Ext::Scale(r, 2), QRectF(0, 5, 40, 20));
    EXPECT_EQ(Ext::Scale(r, 0.5), QRectF(15, 12.5, 10, 5));
    EXPECT_EQ(Ext::Scale(r, 0), QRectF(20, 15, 0, 0));
    EXPECT_EQ(Ext::Scale(r, 1), r);
    EXPECT_EQ(Ext::Scale(r, 3).center(), r.center());
    EXPECT_THROW(Ext::Scale(r, -1), std::invalid_argument);
}

TEST(PointExt, Arithmetic)
{
    EXPECT_EQ(PointExt::MidPoint({0, 0}, {3, 5}), QPointF(1.5, 2.5));
    EXPECT_DOUBLE_EQ(PointExt::Length({3, 4}), 5.0);
    EXPECT_EQ(PointExt::Minus({1, 2}, {4, -1}), QPointF(-3, 3));
    EXPECT_EQ(PointExt::Plus({1, 2}, {4, -1}), QPointF(5, 1));
}

TEST(ExtLists, ShuffleSplitMoveAndFind)
{
    // Groups of size - 1.
    const auto sizes = [](const QList<QList<int>>& groups) {
        QList<qsizetype> out;
        for (const auto& g : groups)
            out.append(g.size());
        return out;
    };
    QList<int> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(i);
    EXPECT_EQ(sizes(Ext::DevideBySize(twelve, 7)), (QList<qsizetype>{6, 6, 0}));
    EXPECT_EQ(sizes(Ext::DevideBySize(twelve.mid(0, 5), 7)), (QList<qsizetype>{5}));
    EXPECT_EQ(sizes(Ext::DevideBySize(twelve.mid(0, 3), 1)), (QList<qsizetype>{3}));
    EXPECT_EQ(Ext::DevideBySize(twelve, 7)[1].first(), 6);

    // Shuffling keeps the elements and the group boundaries.
    QList<QList<int>> groups = Ext::DevideBySize(twelve, 7);
    const QList<int> merged = Ext::ShuffleAndMerge(groups);
    ASSERT_EQ(merged.size(), 12);
    QList<int> firstRun = merged.mid(0, 6);
    std::sort(firstRun.begin(), firstRun.end());
    EXPECT_EQ(firstRun, twelve.mid(0, 6));
    QList<int> all = merged;
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, twelve);
    bool moved = false;
    for (int attempt = 0; attempt < 20 && !moved; ++attempt) {
        QList<int> copy = twelve;
        Ext::Shuffle(copy);
        moved = copy != twelve;
    }
    EXPECT_TRUE(moved);
    QList<int> one{7};
    Ext::Shuffle(one);
    EXPECT_EQ(one, QList<int>{7});

    QList<QString> list{"a", "b", "c", "d", "e"};
    Ext::Replace(list, QString("d"), 0);
    EXPECT_EQ(list, (QList<QString>{"d", "a", "b", "c", "e"}));
    Ext::Replace(list, QString("z"), 0);
    EXPECT_EQ(list, (QList<QString>{"d", "a", "b", "c", "e"}));

    EXPECT_EQ(Ext::IndexOf(std::vector<int>{4, 5, 4}, 4), 0);
    EXPECT_EQ(Ext::IndexOf(std::vector<int>{4, 5, 5}, 5), 1);
    EXPECT_EQ(Ext::IndexOf(std::vector<int>{4}, 9), -1);
}
