/*
 * Checks how a grid turns item spans into container spans, and how its panel turns those into cell
 * rectangles. Spans enter either through a photo struct or through dynamic properties on a plain
 * object, and are read back from the container widgets. Replacing an item leaves its container's
 * spans alone until an explicit update, which works only while the wrap grid is the items panel.
 */
#include "social/explore/VariableGrid.h"
#include "social/explore/VariableSizedPhoto.h"
#include "social/explore/VariableSizedWrapGrid.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Quorbel {
namespace {

// An item that carries its spans as properties, of no common base.
QObject* Spanned(QObject* owner, QVariant columns, QVariant rows)
{
    auto* item = new QObject(owner);
    // An invalid variant leaves the property off altogether, so a case can supply one span without
    // the other.
    if (columns.isValid())
        item->setProperty("ColSpan", columns);
    if (rows.isValid())
        item->setProperty("RowSpan", rows);
    return item;
}

// Width holds the columns and height the rows.
QSize SpansOf(const QWidget* container)
{
    return {VariableSizedWrapGrid::ColumnSpan(container), VariableSizedWrapGrid::RowSpan(container)};
}

class VariableGridTest : public testing::Test {
protected:
    static QVariant Photo(int columns, int rows) { return QVariant::fromValue(VariableSizedPhoto{columns, rows, 0, {}}); }

    // Parent of the objects made by Spanned, which it deletes after the test body and its grids
    // are done.
    QObject owner;
};

TEST_F(VariableGridTest, ContainersTakeTheItemsSpansOrOneByOne)
{
    // Spans count only as a pair: 2 columns with no row span give 1 by 1, not 2 by 1.
    struct Case {
        const char* name;
        QVariant item;
        QSize spans;
    } const cases[] = {
        {"a photo of 2 by 2", Photo(2, 2), {2, 2}},
        {"a photo of 3 by 1", Photo(3, 1), {3, 1}},
        {"an object with both spans", QVariant::fromValue(Spanned(&owner, 2, 3)), {2, 3}},
        {"a column span without its row span", QVariant::fromValue(Spanned(&owner, 2, {})), {1, 1}},
        {"a span that is no number", QVariant::fromValue(Spanned(&owner, "two", 2)), {1, 1}},
        {"a plain string", QVariant(QStringLiteral("x")), {1, 1}},
        {"no item", QVariant(), {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VariableGrid grid;
        grid.SetItems({c.item});
        ASSERT_TRUE(grid.ContainerAt(0));
        EXPECT_EQ(SpansOf(grid.ContainerAt(0)), c.spans);
    }
}

TEST_F(VariableGridTest, ThePanelPacksSpansIntoTheFirstFreeCells)
{
    VariableGrid grid;
    auto* panel = new VariableSizedWrapGrid;
    panel->ItemSize = {100, 100};
    panel->MaximumColumns = 3;
    grid.SetItemsPanel(panel);
    grid.SetItems({Photo(2, 2), Photo(1, 1), Photo(1, 1), Photo(1, 1), Photo(3, 1)});
    grid.resize(300, 500);
    panel->setGeometry(QRect(0, 0, 300, 500));
    // The 2 by 2 photo leaves column 2 free in rows 0 and 1 for the next two. The fourth starts
    // row 2, and the 3-wide one needs a whole row, so it takes row 3: four rows, 400 high.
    const QRect expected[] = {{0, 0, 200, 200}, {200, 0, 100, 100}, {200, 100, 100, 100}, {0, 200, 100, 100},
                              {0, 300, 300, 100}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid.ContainerAt(i)->geometry(), expected[i]);
    }
    EXPECT_EQ(panel->heightForWidth(300), 400);
}

TEST_F(VariableGridTest, UpdateReappliesChangedSpansOnlyOnItsOwnPanel)
{
    VariableGrid grid;
    grid.SetItems({Photo(1, 1), Photo(1, 1)});
    grid.SetItem(1, Photo(2, 2));
    EXPECT_EQ(SpansOf(grid.ContainerAt(1)), QSize(1, 1)) << "kept until Update";
    grid.Update();
    EXPECT_EQ(SpansOf(grid.ContainerAt(1)), QSize(2, 2));

    grid.SetItemsPanel(new QVBoxLayout);
    // A span unlike the current 1 by 1, so that a partial update before the throw would show.
    grid.SetItem(0, Photo(3, 3));
    try {
        grid.Update();
        ADD_FAILURE() << "Update on another panel must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "ItemsPanel is not VariableSizedWrapGrid");
    }
    EXPECT_EQ(SpansOf(grid.ContainerAt(0)), QSize(1, 1)) << "nothing changed";

    VariableGrid empty;
    EXPECT_NO_THROW(empty.Update());
}

} // namespace
} // namespace Quorbel
