#include "composition/collage/GridItem.h"
#include "composition/collage/ZoomControl.h"

#include "composition/tests/collage/SceneInputTest.h"

#include <QGraphicsRectItem>
#include <QPen>

#include <cmath>
#include <numbers>

namespace Quorbel::Editor::Collage {
namespace {

using Quorbel::Testing::PumpShellUntil;

// A 200 × 200 GridItem at (100, 100) holding a ZoomControl of its size
// over a plain content of the given size.
class ZoomControlTest : public Testing::SceneInputTest {
protected:
    ZoomControl& Make(QSizeF content)
    {
        item = new GridItem;
        view.Scene()->addItem(item);
        item->setPos(100, 100);
        item->SetSize({200, 200});
        auto* zoom = new ZoomControl;
        auto* plain = new QGraphicsRectItem(0, 0, content.width(), content.height());
        plain->setPen(QPen(Qt::NoPen));
        zoom->SetContent(plain);
        item->SetContent(zoom);
        zoom->SetSize({200, 200});
        zoom->IsMooving = true;
        // The correction the size change queued.
        PumpShellUntil([zoom] { return !zoom->IsAnimating(); }, 500);
        return *zoom;
    }
    static Platform::CompositeTransform With(double scale, double rotation = 0, double x = 0, double y = 0)
    {
        Platform::CompositeTransform ct;
        ct.ScaleX = ct.ScaleY = scale;
        ct.Rotation = rotation;
        ct.TranslateX = x;
        ct.TranslateY = y;
        return ct;
    }
    static void Settle(const ZoomControl& zoom)
    {
        // Queued corrections first, then their animations.
        Quorbel::Testing::PumpShell();
        EXPECT_TRUE(PumpShellUntil([&zoom] { return !zoom.IsAnimating(); }, 2000));
    }

    GridItem* item = nullptr;
};

TEST_F(ZoomControlTest, CoverageCorrectionRaisesTheScaleAndHoldsTheShiftWithinTheOverhang)
{
    struct Case {
        const char* name;
        QSizeF content;
        Platform::CompositeTransform start;
        ManipulationDelta step;
        double scale;
        QPointF shift;
    };
    const Case cases[] = {
        // bw = bh = 200·√2: the scale grows to √2 and the content is centred.
        {"square turned 45°", {200, 200}, With(1, 0, 30, 0), {{}, 1, 45}, std::numbers::sqrt2, {0, 0}},
        // Exactly covering: no slack, the shift is pinned to 0.
        {"exact cover", {200, 200}, With(1), {{40, -25}, 1, 0}, 1, {0, 0}},
        // 400 wide overhangs by 100 each side; the height has none.
        {"wide content", {400, 200}, With(1), {{150, 50}, 1, 0}, 1, {100, 0}},
        // Pinched below the cover: animated back to 1, the shift snaps to 0.
        {"pinched below", {400, 200}, With(1, 0, 80, 0), {{}, 0.25, 0}, 1, {0, 0}},
        {"pinched above", {400, 200}, With(1), {{}, 2, 0}, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        ZoomControl& zoom = Make(c.content);
        zoom.SetCT(c.start);
        zoom._ManipulationDelta(c.step);
        Settle(zoom);
        EXPECT_NEAR(zoom.CT().ScaleX, c.scale, 1e-6) << c.name;
        EXPECT_DOUBLE_EQ(zoom.CT().ScaleY, zoom.CT().ScaleX) << c.name;
        EXPECT_NEAR(zoom.CT().TranslateX, c.shift.x(), 1e-6) << c.name;
        EXPECT_NEAR(zoom.CT().TranslateY, c.shift.y(), 1e-6) << c.name;
        delete item;
    }
}

TEST_F(ZoomControlTest, APinchBelowTheCoverSnapsTheShiftAtOnceAndAnimatesTheScaleBack)
{
    ZoomControl& zoom = Make({400, 200});
    zoom.SetCT(With(1, 0, 80, 0));
    zoom._ManipulationDelta({{}, 0.25, 0});
    // Right after the step: the shift is already 0, the scale on its way.
    EXPECT_TRUE(zoom.IsAnimating());
    EXPECT_DOUBLE_EQ(zoom.CT().TranslateX, 0);
    EXPECT_LT(zoom.CT().ScaleX, 1);
    Settle(zoom);
    EXPECT_DOUBLE_EQ(zoom.CT().ScaleX, 1);
}

TEST_F(ZoomControlTest, DragsMoveOnlyWhileMoovingAndAFarCorrectionIsPoki)
{
    // Pressed in the middle of the item, which the content always covers.
    ZoomControl& zoom = Make({400, 200});
    zoom.IsMooving = false;
    Drag(Centre(*item), Centre(*item) + QPointF(60, 0));
    EXPECT_DOUBLE_EQ(zoom.CT().TranslateX, 0);

    zoom.IsMooving = true;
    // 150 asked, 100 allowed: a correction of 50, over a fiftieth of the
    // GridItem's 200.
    Drag(Centre(*item), Centre(*item) + QPointF(150, 0));
    EXPECT_NEAR(zoom.CT().TranslateX, 100, 1e-6);
    EXPECT_TRUE(zoom.IsPoki());
    // A step inside the overhang needs no correction and clears it.
    Drag(Centre(*item), Centre(*item) - QPointF(20, 0));
    EXPECT_NEAR(zoom.CT().TranslateX, 80, 1e-6);
    EXPECT_FALSE(zoom.IsPoki());

    // Ctrl+wheel zooms by a tenth a notch, Alt+wheel turns 10°.
    Wheel(Centre(*item), 120, Qt::ControlModifier);
    EXPECT_NEAR(zoom.CT().ScaleX, 1.1, 1e-9);
    Wheel(Centre(*item), 120, Qt::AltModifier);
    EXPECT_NEAR(zoom.CT().Rotation, 10, 1e-9);
}

TEST_F(ZoomControlTest, WithoutTheCorrectionOrWithContentOfNoAreaGesturesGoUncorrected)
{
    struct Case {
        const char* name;
        QSizeF content;
        bool correction;
    };
    const Case cases[] = {{"correction off", {200, 200}, false}, {"content of no width", {0, 200}, true}};
    for (const Case& c : cases) {
        ZoomControl& zoom = Make(c.content);
        zoom.EsiminchEnabled = c.correction;
        zoom._ManipulationDelta({{500, 0}, 0.5, 0});
        EXPECT_FALSE(zoom.IsAnimating()) << c.name;
        EXPECT_DOUBLE_EQ(zoom.CT().ScaleX, 0.5) << c.name;
        EXPECT_DOUBLE_EQ(zoom.CT().TranslateX, 500) << c.name;
        EXPECT_FALSE(zoom.IsPoki()) << c.name;
        delete item;
    }
}

TEST_F(ZoomControlTest, QuarterTurnsGoDownUnmirroredAndUpInAMirroredGridItem)
{
    struct Case {
        double from;
        bool mirrored;
        double to;
    };
    const Case cases[] = {{0, false, -90}, {-360, false, -90}, {-100, false, -180}, {0, true, 90}, {100, true, 180}};
    for (const Case& c : cases) {
        ZoomControl& zoom = Make({200, 200});
        if (c.mirrored) {
            item->Mirror();
            ASSERT_TRUE(PumpShellUntil([this] { return !item->IsMirroring(); }, 2000));
            ASSERT_EQ(item->CT().ScaleX, -1);
        }
        zoom.SetCT(With(1, c.from));
        zoom.Rotate();
        Settle(zoom);
        EXPECT_DOUBLE_EQ(zoom.CT().Rotation, c.to) << c.from << (c.mirrored ? " mirrored" : "");
        delete item;
    }
}

TEST_F(ZoomControlTest, ANewSizeIsCorrectedOnceTheEventsAreDone)
{
    ZoomControl& zoom = Make({200, 200});
    zoom.SetSize({300, 300});
    // Not yet: the correction waits for the layout to settle.
    EXPECT_FALSE(zoom.IsAnimating());
    EXPECT_DOUBLE_EQ(zoom.CT().ScaleX, 1);
    Settle(zoom);
    EXPECT_NEAR(zoom.CT().ScaleX, 1.5, 1e-9);
}

} // namespace
} // namespace Quorbel::Editor::Collage
