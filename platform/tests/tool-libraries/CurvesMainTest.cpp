// The tone-curve surface: points placed on the grid make the lookup pass
// through them, drags move them, and the result applies the curves.
#include "platform/drawing/DrawingError.h"
#include "platform/tests/tool-libraries/ToolTestSupport.h"
#include "platform/tool-libraries/Arcwell/CurvesMain.h"

#include <gtest/gtest.h>

namespace {

using Arcwell::CurvesMain;
using ToolTesting::PngStream;

// A surface as the curves page makes it, on a 600 × 400 panel, for a grey picture.
std::unique_ptr<CurvesMain> Surface(QColor fill = QColor(128, 128, 128))
{
    // The last arguments lay out the grid: 103 and 50 are its left and right margins and 240 is
    // its height, as the GridRect check below confirms.
    auto curves = std::make_unique<CurvesMain>(1800, true, 60.f, 40.f, 18, 103, 50, 240.f);
    QImage picture(60, 40, QImage::Format_ARGB32);
    picture.fill(fill);
    auto stream = PngStream(picture);
    // The buffer lives until this function returns, so the surface has to take what it needs from
    // it here; later calls such as GetBitmap run without it.
    curves->GetStream(stream.get());
    curves->SizeChanged(600, 400);
    curves->CreateDeviceIndependentResources();
    return curves;
}

TEST(CurvesMain, ThePointsPlacedOnTheGridAreWhereTheLookupPasses)
{
    auto curves = Surface();
    // On the 600 × 400 panel the grid runs from x 103 to 550 and from y 138 to 378.
    EXPECT_EQ(curves->GridRect(), QRectF(103, 400 - 22 - 240, 600 - 103 - 50, 240));
    const auto identity = curves->Lookup(0);
    for (int i : {0, 64, 200, 255})
        EXPECT_EQ(identity[static_cast<std::size_t>(i)], i);

    // A tap at input 0.25, output 0.5, and one at input 0.75, output 0.9.
    const QPointF first = curves->ToPanel(QPointF(0.25, 0.5));
    // A tap is given in panel units, so the curve position goes through ToPanel first. The test
    // stops if the tap is refused, as the lookups below would then describe another curve.
    ASSERT_TRUE(curves->InsertInSet(static_cast<float>(first.x()), static_cast<float>(first.y())));
    const QPointF second = curves->ToPanel(QPointF(0.75, 0.9));
    ASSERT_TRUE(curves->InsertInSet(static_cast<float>(second.x()), static_cast<float>(second.y())));
    const auto lookup = curves->Lookup(0);
    // Positions from 0 to 1 map onto 0 to 255: input 0.25 is 63.75, near index 64, and output 0.5
    // is 127.5. For the second point 0.75 is 191.25 and 0.9 is 229.5. The tolerance of 1 covers
    // the rounding.
    EXPECT_NEAR(lookup[64], 128, 1);
    EXPECT_NEAR(lookup[191], 230, 1);
    EXPECT_EQ(lookup[0], 0);
    EXPECT_EQ(lookup[255], 255);
    for (std::size_t i = 1; i < 256; ++i)
        EXPECT_GE(lookup[i], lookup[i - 1]) << "rising points give a rising curve, at " << i;

    EXPECT_TRUE(curves->InsertInSet(static_cast<float>(first.x() + 5), static_cast<float>(first.y())))
        << "a tap next to a point picks it";
    // The two taps plus the two points the set starts with make four; the tap 5 units beside the
    // first point added none.
    EXPECT_EQ(curves->Points(0).size(), 4u);
    EXPECT_FALSE(curves->InsertInSet(20, 20)) << "outside the grid";
}

TEST(CurvesMain, DragsMoveTheActivePointAndDeleteAndResetUndoIt)
{
    auto curves = Surface();
    int redrawn = 0;
    QObject::connect(curves.get(), &CurvesMain::Changed, [&redrawn] { ++redrawn; });
    const QPointF at = curves->ToPanel(QPointF(0.5, 0.5));
    ASSERT_TRUE(curves->InsertInSet(static_cast<float>(at.x()), static_cast<float>(at.y())));
    // The drag starts exactly on the inserted point, which makes it the one that moves. Raising
    // its output to 0.75 gives 191.25 at index 128.
    curves->MoveStarted(static_cast<float>(at.x()), static_cast<float>(at.y()));
    const QPointF to = curves->ToPanel(QPointF(0.5, 0.75));
    curves->MoveDelta(static_cast<float>(to.x()), static_cast<float>(to.y()));
    curves->MoveEnded(static_cast<float>(to.x()), static_cast<float>(to.y()));
    EXPECT_NEAR(curves->Lookup(0)[128], 191, 1);
    EXPECT_GE(redrawn, 1) << "the surface follows a drag by itself";

    // A drag that starts away from every point moves none.
    curves->MoveStarted(static_cast<float>(at.x() + 100), static_cast<float>(at.y()));
    curves->MoveDelta(static_cast<float>(at.x() + 100), static_cast<float>(at.y() + 50));
    EXPECT_NEAR(curves->Lookup(0)[128], 191, 1);

    // The drag that missed left the earlier point active, so this removes it and the curve is
    // straight again, 128 giving 128.
    curves->DeleteActivePoint();
    EXPECT_EQ(curves->Lookup(0)[128], 128);
    curves->InsertInSet(static_cast<float>(to.x()), static_cast<float>(to.y()));
    // The next point goes to channel 2 while channel 0 still holds one. Reset is called with 2
    // active and has to clear both, hence the loop over the four channels.
    curves->SetActiveTag(2);
    curves->InsertInSet(static_cast<float>(at.x()), static_cast<float>(at.y() + 40));
    curves->Reset();
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(curves->Lookup(channel)[128], 128) << channel;
}

TEST(CurvesMain, TheResultAppliesTheChannelCurveThenTheMasterCurve)
{
    auto curves = Surface();
    curves->SetActiveTag(1); // red: 0.5 → 0.75
    const QPointF red = curves->ToPanel(QPointF(0.5, 0.75));
    ASSERT_TRUE(curves->InsertInSet(static_cast<float>(red.x()), static_cast<float>(red.y())));
    curves->SetActiveTag(0); // all: 0.75 → 1
    const QPointF all = curves->ToPanel(QPointF(0.75, 1.0));
    ASSERT_TRUE(curves->InsertInSet(static_cast<float>(all.x()), static_cast<float>(all.y())));
    curves->Done(true);
    QImage bitmap(60, 40, QImage::Format_ARGB32);
    curves->GetBitmap(bitmap);
    const QRgb p = bitmap.pixel(30, 20);
    // Red goes through its own curve first, 128 to about 191, and the master curve lifts that to
    // about 255. With straight segments the opposite order would give about 213, so the limit of
    // 240 below tells the two apart.
    EXPECT_NEAR(qRed(p), curves->Lookup(0)[curves->Lookup(1)[128]], 1);
    EXPECT_GT(qRed(p), 240);
    // Green has no point of its own, so the master curve alone acts on it.
    EXPECT_NEAR(qGreen(p), curves->Lookup(0)[128], 1);
    EXPECT_EQ(bitmap.size(), QSize(60, 40));

    curves->BeginDraw();
    curves->EndDraw();
    // The drawn surface has the size of the panel, while the result above keeps that of the
    // picture.
    EXPECT_EQ(curves->Image().size(), QSize(600, 400));
}

TEST(CurvesMain, RefusesAStreamWithoutAPicture)
{
    CurvesMain curves(100, true, 10, 10, 18, 50, 50, 100);
    QBuffer text;
    text.setData("nothing");
    text.open(QIODevice::ReadOnly);
    // Here the error comes from GetStream itself, and the surface can still be called afterwards.
    EXPECT_THROW(curves.GetStream(&text), LumetraC::DrawingError);
    QImage bitmap(4, 4, QImage::Format_ARGB32);
    // The blue fill is a marker that shows whether GetBitmap wrote anything.
    bitmap.fill(Qt::blue);
    curves.GetBitmap(bitmap); // nothing to give: the bitmap stays as it was
    EXPECT_EQ(bitmap.pixel(1, 1), qRgb(0, 0, 255));
}

} // namespace
