/*
 * Drives the blemish page with made-up pointer events and compares its picture and step lists with
 * the same heals made directly on the engine. A touch queues a heal, Settle lets the queue finish,
 * and each success then has its centre, radius and amount at the same index of three lists. Undo
 * rebuilds the picture from those lists, so the recorded values must be the ones the engine
 * received. Where arguments or failures matter, a recording engine takes the place of the real
 * one.
 */
#include "effects/tests/point-retouch/RetouchPageFixture.h"

#include "controls/sliders/SliderControl.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/tests/RecordingEffectsEngine.h"
#include "effects/point-retouch/BlemishFixPage.h"
#include "effects-core/settings/EffectSettingsControl.h"

#include <QGraphicsPathItem>
#include <QPushButton>

namespace Quorbel::Editor::Effects {
namespace {

using Testing::PointerAt;

// The engine healing one spot, called straight.
QImage HealOnce(QImage picture, QPointF centre, int radius, int amount)
{
    // The picture arrives by value and bits() detaches it, so the caller's image stays as it was.
    // The centre is truncated to whole pixels, 60.5 becoming 60.
    EffectsEngine::Statics()->effect_blemishfix(uint32_t(picture.sizeInBytes()), picture.constBits(),
                                                picture.width(), picture.height(), uint32_t(picture.sizeInBytes()),
                                                picture.bits(), picture.width(), picture.height(), int(centre.x()),
                                                int(centre.y()), radius, amount, 1, 0, true, -1);
    return picture;
}

// Speckled skin: spots the engine has something to heal.
QImage Skin()
{
    QImage image(240, 120, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Each row has one spot in every 23 columns, shifted from row to row: row 0 has them
            // at x 0, 23 and 46, row 1 at 8, 31 and 54, as 8 * 7 + 13 is 69, three times 23. Any
            // heal of some width thus meets spots.
            const bool spot = (x * 7 + y * 13) % 23 == 0;
            image.setPixel(x, y, spot ? qRgb(90, 40, 30) : qRgb(220, 180, 160));
        }
    return image;
}

class BlemishFixPageTest : public Testing::RetouchPageFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes before Open, which works on the fixture's state. A failed
        // assertion here keeps the test body from running, so tests may use page and both sliders
        // unchecked.
        RetouchPageFixture::SetUp();
        page = Open<BlemishFixPage>("BlemishFixPage", decoded);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->gridSettings->slider.size(), 2u);
    }
    // A one-finger touch at a picture pixel.
    void Touch(QPointF pixel, std::uint32_t id = 2)
    {
        // Press and release share one id and take rising frame numbers, so they read as a single
        // gesture. There is no Settle here, which lets a test queue several heals or click Done
        // during one.
        const QPointF at = PageOf(*page, CanvasOf(*page, pixel));
        auto press = PointerAt(page, at, id, ++frame);
        page->imageDesq_PointerPressed(press);
        auto release = PointerAt(page, at, id, ++frame);
        page->imageDesq_PointerReleased(release);
    }
    // The radius a release heals with at zoom 1: the larger pixels-to-canvas
    // ratio times half the radius slider.
    int RadiusAtZoomOne() const
    {
        const QSizeF canvas = page->gridImage->viewport()->size();
        const double s = std::max(decoded.width() / canvas.width(), decoded.height() / canvas.height());
        // For example, ratios of 0.5 and 0.25 with the slider at 40 give 0.5 * 40 * 0.5, a radius
        // of 10. Fractions are cut off, and the slider's value is read at the time of the call.
        return int(s * page->defaultValue[0] * 0.5);
    }

    const QImage decoded = Skin();
    BlemishFixPage* page = nullptr;
    std::uint32_t frame = 100;
};

TEST_F(BlemishFixPageTest, EachReleaseHealsOnceOnTheLatestResultAndUndoReplaysTheRest)
{
    // Ten releases in a row, none awaited: ten steps, each on the one before.
    for (int i = 0; i < 10; ++i)
        Touch({20.0 + 20 * i, 40.0 + 4 * i});
    Settle(*page);
    ASSERT_EQ(page->listPoint.size(), 10u);
    const int radius = RadiusAtZoomOne();
    QImage expected = decoded;
    std::vector<QImage> after;
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(page->listRadius[i], radius);
        EXPECT_EQ(page->listAmount[i], 70);
        // Each heal starts from the previous result, so after[8] is the picture after nine heals,
        // which the undo below must reproduce.
        expected = HealOnce(expected, page->listPoint[i], radius, 70);
        after.push_back(expected);
    }
    // Without this check the comparisons would also pass if neither the page nor the engine
    // changed anything.
    EXPECT_NE(after[0], decoded);
    EXPECT_EQ(page->_dest_image, expected);

    page->UndoBtn2_Click();
    Settle(*page);
    EXPECT_EQ(page->_dest_image, after[8]);
    EXPECT_EQ(page->listPoint.size(), 9u);
    EXPECT_TRUE(page->UndoBtn2->isEnabled());
}

TEST_F(BlemishFixPageTest, ASpotHealedZoomedInIsReplayedAtTheRadiusTheEngineGot)
{
    Quorbel::Tests::RecordingEffectsEngine engine;
    PointRetouchPage::Engine = [&engine] { return &engine; };
    page->swapChainTransform.ScaleX = page->swapChainTransform.ScaleY = 2;
    page->brushZoom = 2;
    Touch({60, 30});
    Settle(*page);
    page->swapChainTransform.ScaleX = page->swapChainTransform.ScaleY = 1;
    page->brushZoom = 1;
    Touch({120, 60});
    Settle(*page);
    ASSERT_EQ(engine.calls.size(), 2u);
    // At double zoom the ring covers half as many picture pixels, and the half is truncated: 15
    // gives 7.
    const int zoomed = int(float(RadiusAtZoomOne()) / 2.0F);
    // Engine arguments: the arrays and sizes, then centre, radius, amount.
    EXPECT_EQ(std::get<double>(engine.calls[0].args[8].value), zoomed);
    EXPECT_EQ(page->listRadius[0], zoomed);

    // The second spot is dropped and the first replayed, making the third call. The zoom is back
    // at 1 by now, so a radius worked out afresh would be about twice the recorded one.
    page->UndoBtn2_Click();
    Settle(*page);
    ASSERT_EQ(engine.calls.size(), 3u);
    EXPECT_EQ(std::get<double>(engine.calls[2].args[8].value), zoomed);
    // The recorder counts an array's size and pointer as one argument, which puts the centre's x
    // at 6 and the radius at 8.
    EXPECT_EQ(std::get<double>(engine.calls[2].args[6].value), int(page->listPoint[0].x()));
}

TEST_F(BlemishFixPageTest, AGestureThatHadTwoFingersHealsNothing)
{
    const QPointF a = PageOf(*page, CanvasOf(*page, {60, 60}));
    const QPointF b = PageOf(*page, CanvasOf(*page, {120, 60}));
    auto first = PointerAt(page, a, 2, 1);
    page->imageDesq_PointerPressed(first);
    EXPECT_TRUE(page->rect->isVisible());
    auto second = PointerAt(page, b, 3, 2);
    page->imageDesq_PointerPressed(second);
    EXPECT_FALSE(page->rect->isVisible());
    // Neither release may heal: not the first, with a finger still down, nor the last, which alone
    // looks like the end of a single touch.
    page->imageDesq_PointerReleased(first);
    page->imageDesq_PointerReleased(second);
    Settle(*page);
    EXPECT_TRUE(page->listPoint.empty());
    EXPECT_TRUE(page->records.pointerList.empty());
    // The next single touch heals again.
    Touch({60, 60});
    Settle(*page);
    EXPECT_EQ(page->listPoint.size(), 1u);
    EXPECT_FALSE(page->rect->isVisible());
}

TEST_F(BlemishFixPageTest, RadiusSliderSizesTheRingAndResetKeepsTheSliders)
{
    page->gridSettings->slider[0]->PropsSlider->SetValue(55);
    EXPECT_DOUBLE_EQ(page->RingDiameter(), 55);
    EXPECT_NEAR(page->myPath->path().boundingRect().width(), 55, 1e-6);
    // The second slider is the amount and must leave the ring alone. An amount of 0 is still
    // recorded as a step.
    page->gridSettings->slider[1]->PropsSlider->SetValue(0);
    EXPECT_DOUBLE_EQ(page->RingDiameter(), 55);
    Touch({60, 60});
    Settle(*page);
    ASSERT_EQ(page->listAmount.size(), 1u);
    EXPECT_EQ(page->listAmount[0], 0);

    page->resetBtn_Click_1();
    Settle(*page);
    EXPECT_TRUE(page->listPoint.empty());
    EXPECT_EQ(page->_dest_image, decoded);
    EXPECT_FALSE(page->UndoBtn2->isEnabled());
    EXPECT_FLOAT_EQ(page->defaultValue[0], 55);
    EXPECT_FLOAT_EQ(page->defaultValue[1], 0);
}

TEST_F(BlemishFixPageTest, AFailingEngineSaysSoAndRecordsNoStep)
{
    Quorbel::Tests::RecordingEffectsEngine engine;
    engine.answer = -1;
    PointRetouchPage::Engine = [&engine] { return &engine; };
    Touch({60, 60});
    Settle(*page);
    EXPECT_EQ(errors, std::vector<QString>{PointRetouchPage::SomethingWrong()});
    EXPECT_TRUE(page->listPoint.empty());
    EXPECT_EQ(page->_dest_image, decoded);
}

TEST_F(BlemishFixPageTest, DoneAwaitsARunningHealAndSavesItsResult)
{
    // Worked out before Done, because the radius is read from the page and Done leaves it.
    const QImage expected = HealOnce(decoded, QPointF(60, 60), RadiusAtZoomOne(), 70);
    // Half a pixel in from the edge, so a small rounding error in the mapping still truncates to
    // 60; at exactly 60 it could end up as 59.
    Touch({60.5, 60.5});
    page->done->click();
    ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }, 10000));
    ASSERT_FALSE(pipe.IsEmpty());
    const QImage saved = Quorbel::Testing::Read(pipe.Read());
    EXPECT_NE(saved, decoded);
    EXPECT_EQ(saved, expected);
}

} // namespace
} // namespace Quorbel::Editor::Effects
