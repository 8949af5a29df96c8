#include "effects/tests/point-retouch/RetouchPageFixture.h"

#include "controls/sliders/SliderControl.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/tests/RecordingEffectsEngine.h"
#include "effects/point-retouch/ColorEye_Page.h"
#include "effects-core/settings/EffectSettingsControl.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace Quorbel::Editor::Effects {
namespace {

// The engine's recolouring of one circle, called straight.
QImage ColourOnce(const QImage& picture, QPointF centre, float radius, float hue, float saturation)
{
    QImage dst = picture.copy();
    EffectsEngine::Statics()->effect_coloreye(uint32_t(picture.sizeInBytes()), picture.constBits(), picture.width(),
                                              picture.height(), uint32_t(dst.sizeInBytes()), dst.bits(), dst.width(),
                                              dst.height(), hue, saturation - 50, int(centre.x()), int(centre.y()),
                                              radius, 1, true, -1);
    return dst;
}

class ColorEyePageTest : public Testing::RetouchPageFixture {
protected:
    void SetUp() override
    {
        RetouchPageFixture::SetUp();
        page = Open<ColorEye_Page>("ColorEye_Page", Testing::RedDiscs());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->gridSettings->slider.size(), 2u);
    }
    void ApplyAt(QPointF pixel)
    {
        page->Ring().DragTo(page->Frame(), CanvasOf(*page, pixel));
        page->replaceBtn->click();
        Settle(*page);
    }
    // Both recorded eyes recoloured from the decoded input.
    QImage BothEyes(float hue, float saturation) const
    {
        const QImage first = ColourOnce(decoded, page->pointsList[0], page->radiusList[0], hue, saturation);
        return ColourOnce(first, page->pointsList[1], page->radiusList[1], hue, saturation);
    }
    void MoveSlider(int index, double value) { page->gridSettings->slider[std::size_t(index)]->PropsSlider->SetValue(value); }

    const QImage decoded = Testing::RedDiscs();
    ColorEye_Page* page = nullptr;
};

TEST_F(ColorEyePageTest, TwoEyesWithdrawTheRingAndUndoBringsItBackWithTheFirstEyeOnly)
{
    ApplyAt({60, 60});
    EXPECT_TRUE(page->Ring().IsVisible());
    EXPECT_TRUE(page->replaceBtn->isEnabled());
    ApplyAt({180, 60});
    ASSERT_EQ(page->pointsList.size(), 2u);
    EXPECT_EQ(page->_dest_image, BothEyes(240, 70));
    EXPECT_NE(page->_dest_image, decoded);
    EXPECT_FALSE(page->Ring().IsVisible());
    EXPECT_FALSE(page->replaceBtn->isEnabled());

    const QPointF first = page->pointsList[0];
    const float radius = page->radiusList[0];
    page->UndoBtn2_Click();
    Settle(*page);
    EXPECT_EQ(page->_dest_image, ColourOnce(decoded, first, radius, 240, 70));
    EXPECT_TRUE(page->Ring().IsVisible());
    EXPECT_TRUE(page->replaceBtn->isEnabled());
}

TEST_F(ColorEyePageTest, EachSliderEventRecoloursEachEyeOnceFromTheDecodedInput)
{
    // No step yet: a slider move leaves the picture.
    MoveSlider(0, 100);
    Settle(*page);
    EXPECT_EQ(page->_dest_image, decoded);

    ApplyAt({60, 60});
    ApplyAt({180, 60});
    MoveSlider(0, 120);
    Settle(*page);
    EXPECT_EQ(page->_dest_image, BothEyes(120, 70));
    MoveSlider(1, 50);
    Settle(*page);
    EXPECT_EQ(page->_dest_image, BothEyes(120, 50));

    // Ten events in a row: the shown result is that of the last values,
    // each eye coloured once, and runs left waiting were dropped.
    Quorbel::Tests::RecordingEffectsEngine engine;
    PointRetouchPage::Engine = [&engine] { return &engine; };
    Controls::SliderControl* hue = page->gridSettings->slider[0];
    for (int i = 1; i <= 10; ++i) {
        // Ten events inside one turn of the event loop, as a fast drag gives.
        {
            const QSignalBlocker quiet(hue->PropsSlider);
            hue->PropsSlider->SetValue(10.0 * i);
        }
        page->SliderValueChanges(hue);
    }
    Settle(*page);
    // One run, with the last value, of two eyes.
    ASSERT_EQ(engine.calls.size(), 2u);
    EXPECT_EQ(std::get<double>(engine.calls.back().args[6].value), 100) << "the last hue";
    PointRetouchPage::Engine = nullptr;
    MoveSlider(0, 90);
    MoveSlider(0, 100);
    Settle(*page);
    EXPECT_EQ(page->_dest_image, BothEyes(100, 50));
}

TEST_F(ColorEyePageTest, ResetRestoresTheInputAndTheRingAndKeepsTheSliders)
{
    MoveSlider(0, 200);
    ApplyAt({60, 60});
    ApplyAt({180, 60});
    page->resetBtn_Click_1();
    Settle(*page);
    EXPECT_EQ(page->_dest_image, decoded);
    EXPECT_TRUE(page->pointsList.empty());
    EXPECT_TRUE(page->Ring().IsVisible());
    EXPECT_TRUE(page->replaceBtn->isEnabled());
    EXPECT_FALSE(page->UndoBtn2->isEnabled());
    EXPECT_FLOAT_EQ(page->defaultValue[0], 200);
    EXPECT_DOUBLE_EQ(page->gridSettings->slider[0]->PropsSlider->Value(), 200);
}

// A failure keeps no step and leaves Close and Done usable: a step kept for a
// colouring that never happened would trap the user on the page.
TEST_F(ColorEyePageTest, AFailingEngineSaysSoAndRecordsNoStep)
{
    Quorbel::Tests::RecordingEffectsEngine engine;
    engine.answer = -1;
    PointRetouchPage::Engine = [&engine] { return &engine; };
    ApplyAt({60, 60});
    EXPECT_EQ(errors, std::vector<QString>{PointRetouchPage::SomethingWrong()});
    EXPECT_TRUE(page->pointsList.empty());
    EXPECT_EQ(page->_dest_image, decoded);
}

} // namespace
} // namespace Quorbel::Editor::Effects
