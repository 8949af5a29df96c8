// The brush chooser: which brush is current, confirming and dropping the
// edits made with its sliders, and the stamp it loads for the strokes.
#include "composition/draw/brush/BrushSelectControl.h"
#include "composition/draw/brush/TitledSliderControl.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/XUImage.h"

#include "composition/tests/draw/PackagedAssetsTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

namespace Quorbel::Draw::Brush {
namespace {

class BrushChooser : public PackagedAssetsTest {
protected:
    // A drag of the slider's handle ends in a value of the QSlider itself.
    static void Drag(TitledSliderControl* slider, int value) { slider->Slider->setValue(value); }
    // Rows of the list view and entries of the controller's list share one index, so row 3 is the
    // brush named "4". The reference is valid as long as the chooser keeps its list.
    static const DrawBrush& Brush(BrushSelectControl& chooser, int row)
    {
        return *chooser.Controller().BrushList()[static_cast<std::size_t>(row)];
    }
};

TEST_F(BrushChooser, StartsOnTheFirstBrushForItselfAndForTheStrokes)
{
    BrushSelectControl chooser;
    EXPECT_EQ(chooser.CurrentDrawBrush(), chooser.Controller().BrushList().front());
    // The chooser's getter and the static pointer must give the same object, not an equal copy, or
    // edits would miss the brush that strokes use.
    EXPECT_EQ(DrawBrush::CurrentDrawBrush, chooser.CurrentDrawBrush());
    EXPECT_EQ(chooser.CurrentDrawBrush()->Parameters().Name(), u"1ext");
    EXPECT_EQ(chooser.BrushesListView->currentRow(), 0);
    EXPECT_EQ(chooser.BrushesListView->count(), 13);
    EXPECT_EQ(chooser.Krotation(), 1.f);
    EXPECT_EQ(chooser.SizeSlider->Value(), 50);
}

TEST_F(BrushChooser, CancelDropsTheEditsAndGoesBackToTheConfirmedBrush)
{
    BrushSelectControl chooser;
    chooser.show();
    // Selecting a row makes that brush current at once, for the strokes too, without waiting for
    // OK.
    chooser.BrushesListView->setCurrentRow(3);
    EXPECT_EQ(DrawBrush::CurrentDrawBrush->Parameters().Name(), u"4");
    Drag(chooser.SizeSlider, 120);
    Drag(chooser.SpacingSlider, 9);
    EXPECT_EQ(Brush(chooser, 3).TempParameters().Size(), 120);
    EXPECT_EQ(Brush(chooser, 3).Parameters().Size(), 50) << "nothing committed before OK";
    // Closing takes back both the slider edits and the selection. The row returns to 0 because no
    // other brush has been confirmed in this chooser.
    chooser.CloseButton->click();
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.BrushesListView->currentRow(), 0);
    EXPECT_EQ(DrawBrush::CurrentDrawBrush, chooser.Controller().BrushList().front());
    EXPECT_EQ(Brush(chooser, 3).TempParameters().Size(), 50);
    EXPECT_EQ(Brush(chooser, 3).TempParameters().Spacing(), 1);

    // A click on the background around the panel cancels as well.
    chooser.show();
    // Large enough that the point (5, 5) used below lies on the background beside the panel.
    chooser.resize(1000, 600);
    chooser.BrushesListView->setCurrentRow(5);
    Drag(chooser.AngleSlider, 90);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), chooser.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&chooser, &press);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_EQ(chooser.BrushesListView->currentRow(), 0);
    EXPECT_EQ(Brush(chooser, 5).TempParameters().Angle(), 0);
}

TEST_F(BrushChooser, OkCommitsTheEditsAndLoadsTheStampOnceTheContextIsThere)
{
    BrushSelectControl chooser;
    chooser.show();
    // Without a context the stamp cannot be loaded, and the call has to pass quietly. Setting the
    // context afterwards loads it for the current brush.
    chooser.SelectBrushGrid_Loaded(); // before the page hands over its context
    EXPECT_FALSE(chooser.CurrentDrawBrush()->TextureImage);
    auto context = std::make_shared<LumetraC::DrawingContext>();
    chooser.SetCanvasDrawingContext(context);
    ASSERT_TRUE(chooser.CurrentDrawBrush()->TextureImage);
    // "1ext" previews a stroke but stamps the dab "1".
    const QSize dab = chooser.CurrentDrawBrush()->TextureImage->Pixels().size();
    // The size tells the stamp from the preview, as the two pictures of this brush differ in it.
    EXPECT_EQ(dab, QImage(QStringLiteral(QUORBEL_SOURCE_ASSETS "/Assets/Brushes/1.png")).size());
    EXPECT_NE(dab, chooser.CurrentDrawBrush()->BrushImage.size());

    chooser.BrushesListView->setCurrentRow(6);
    Drag(chooser.SizeSlider, 80);
    Drag(chooser.OpacitySlider, 40);
    // OK commits the values, hides the chooser, loads the stamp of the newly chosen brush and
    // remembers its row for a later cancel.
    chooser.OkButtin->click();
    EXPECT_FALSE(chooser.isVisible());
    const DrawBrush& seventh = Brush(chooser, 6);
    // Compares addresses, so an equal brush elsewhere would not pass.
    EXPECT_EQ(DrawBrush::CurrentDrawBrush.get(), &seventh);
    EXPECT_EQ(seventh.Parameters().Size(), 80);
    EXPECT_EQ(seventh.Parameters().BrushOpacity(), 40);
    ASSERT_TRUE(seventh.TextureImage);
    EXPECT_EQ(seventh.TextureImage->Pixels().size(),
              QImage(QStringLiteral(QUORBEL_SOURCE_ASSETS "/Assets/Brushes/7.png")).size());
    EXPECT_EQ(chooser.CurrentSelectedIndex, 6);

    // Cancel now has to return to row 6 rather than to 0, and the size of 80 survives because it
    // was committed.
    chooser.show();
    chooser.BrushesListView->setCurrentRow(2);
    chooser.CloseButton->click();
    EXPECT_EQ(chooser.BrushesListView->currentRow(), 6) << "cancel returns to the last confirmed brush";
    EXPECT_EQ(Brush(chooser, 6).TempParameters().Size(), 80);
}

// Values are cut towards zero to a multiple of 0.5: 1.3 gives 1.0 where rounding would give 1.5,
// and -0.7 gives -0.5 where rounding down would give -1.0. Halves are exact in a float, so plain
// equality works.
TEST_F(BrushChooser, TurnsInStepsOfAHalf)
{
    BrushSelectControl chooser;
    const struct {
        float in;
        float out;
    } cases[] = {{1.3f, 1.0f}, {1.5f, 1.5f}, {2.7f, 2.5f}, {-0.7f, -0.5f}, {0.49f, 0.f}};
    for (const auto& c : cases) {
        chooser.SetKrotation(c.in);
        EXPECT_EQ(chooser.Krotation(), c.out) << c.in;
    }
}

TEST(TitledSlider, StartsWithItsDefaultsAndKeepsWithinItsRange)
{
    TitledSliderControl slider;
    EXPECT_EQ(slider.Title(), u"Title");
    EXPECT_EQ(slider.Unit(), u"px");
    EXPECT_EQ(slider.MinValue(), 0);
    EXPECT_EQ(slider.MaxValue(), 100);
    EXPECT_EQ(slider.Value(), 0);
    std::vector<double> seen;
    QObject::connect(&slider, &TitledSliderControl::ValueChanged, [&](double v) { seen.push_back(v); });
    slider.Slider->setValue(30);
    // 250 is held to the maximum and reported as 100. The call after it sets 100 again and reports
    // nothing, which leaves 30 and 100 in the list.
    slider.SetValue(250);
    slider.SetValue(100);
    EXPECT_EQ(seen, (std::vector<double>{30, 100}));
    // The inner slider follows values set from outside.
    EXPECT_EQ(slider.Slider->value(), 100);
}

} // namespace
} // namespace Quorbel::Draw::Brush
