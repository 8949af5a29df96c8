#include "composition/collage/PopupViewNormalizer.h"
#include "composition/collage/StaticValues.h"

#include <QHideEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Collage {
namespace {

TEST(PopupViewNormalizerTest, TheFlagsFollowWhetherAnyPopupViewIsShown)
{
    StaticValues& values = StaticValues::Current();
    ASSERT_EQ(PopupViewNormalizer::Count(), 0u);
    // Nothing open from the start: scroll bars as needed.
    EXPECT_EQ(values.ScrollBarVisibility(), Qt::ScrollBarAsNeeded);
    EXPECT_FALSE(values.PivotIsLocked());

    QSignalSpy changes(&values, &StaticValues::PropertyChanged);
    PopupViewNormalizer first;
    PopupViewNormalizer second;
    first.show();
    EXPECT_EQ(changes.count(), 2);
    second.show();
    EXPECT_EQ(PopupViewNormalizer::Count(), 2u);
    EXPECT_EQ(changes.count(), 2);

    first.hide();
    EXPECT_EQ(PopupViewNormalizer::Count(), 1u);
    EXPECT_TRUE(values.PivotIsLocked());
    EXPECT_EQ(values.ScrollBarVisibility(), Qt::ScrollBarAlwaysOff);
    second.hide();
    EXPECT_EQ(PopupViewNormalizer::Count(), 0u);
    EXPECT_FALSE(values.PivotIsLocked());
    EXPECT_EQ(values.ScrollBarVisibility(), Qt::ScrollBarAsNeeded);
    ASSERT_EQ(changes.count(), 4);
    EXPECT_EQ(changes.at(2).at(0).toString(), "ScrollBarVisibility");
    EXPECT_EQ(changes.at(3).at(0).toString(), "PivotIsLocked");
}

TEST(PopupViewNormalizerTest, AnUnloadWithNoneLoadedKeepsTheCountAtNothingOpen)
{
    ASSERT_EQ(PopupViewNormalizer::Count(), 0u);
    // A hide that Qt delivers to an element never shown. The count stops at
    // nothing open rather than wrapping round, which would lock the collage's views for good.
    PopupViewNormalizer stray;
    stray.show();
    PopupViewNormalizer::SetCount(0);
    stray.hide();
    EXPECT_EQ(PopupViewNormalizer::Count(), 0u);
    EXPECT_FALSE(StaticValues::Current().PivotIsLocked());
}

} // namespace
} // namespace Quorbel::Editor::Collage
