/*
 * Checks which elements lie under a point in a small tree of overlapping widgets, and that opacity
 * stays between 0 and 1. Expected lists run from the topmost element to the root. Changes to
 * visibility and stacking carry over from one check to the next, so the order of the steps
 * matters.
 */
#include "platform/ui/HitTest.h"
#include "platform/ui/Visibility.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

TEST(HitTest, FindsShownHitTestVisibleElementsTopmostFirst)
{
    QWidget root;
    root.resize(200, 200);
    auto* lower = new QWidget(&root); // children owned by root
    lower->setGeometry(0, 0, 100, 100);
    auto* upper = new QWidget(&root);
    upper->setGeometry(50, 50, 100, 100);
    auto* inner = new QWidget(upper);
    // Relative to upper, so it covers 60 to 80 in root coordinates: (65, 65) hits it, (55, 55)
    // does not.
    inner->setGeometry(10, 10, 20, 20);
    root.show();

    struct Case {
        const char* name;
        QPointF point;
        QList<QWidget*> expected;
    };
    const auto check = [&](std::initializer_list<Case> cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(FindElementsInHostCoordinates(c.point, &root), c.expected);
        }
    };
    check({
        {"only the lower", {10, 10}, {lower, &root}},
        {"overlap", {55, 55}, {upper, lower, &root}},
        {"inner, in upper's coordinates at 10,10", {65, 65}, {inner, upper, lower, &root}},
        {"root alone", {180, 20}, {&root}},
        {"outside", {250, 10}, {}},
    });

    SetIsHitTestVisible(upper, false);
    // Only upper was switched off; inner takes that over from its parent.
    EXPECT_FALSE(IsHitTestVisible(inner));
    SetVisibility(lower, Visibility::Collapsed);
    EXPECT_EQ(GetVisibility(lower), Visibility::Collapsed);
    check({{"upper passes input through, lower is collapsed", {65, 65}, {&root}}});
    // Siblings stack in order of creation, so upper was on top until now.
    lower->raise();
    SetIsHitTestVisible(upper, true);
    SetVisibility(lower, Visibility::Visible);
    check({{"raised lower is on top", {55, 55}, {lower, upper, &root}}});
}

TEST(Visibility, OpacityIsClampedAndDefaultsToOne)
{
    QWidget element;
    EXPECT_EQ(GetOpacity(&element), 1.0);
    for (const auto& [set, expected] : {std::pair{0.25, 0.25}, {-1.0, 0.0}, {3.0, 1.0}}) {
        SetOpacity(&element, set);
        EXPECT_DOUBLE_EQ(GetOpacity(&element), expected) << set;
    }
}

} // namespace
} // namespace Quorbel::Platform
