// The border tool: the canvas, the two modes as the saved picture shows
// them, picked colours and a save that fails.
#include "editor/tests/support/DrawingToolPageTest.h"

#include "controls/colors/ColorPickerDialog.h"
#include "controls/sliders/SliderControl.h"
#include "platform/drawing/BorderBrush.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/ui/Slider.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace Quorbel::Editor::Testing {
namespace {

const QString PipeName = QStringLiteral("border test pipe");

// 200 x 100: each border unit is 0.15 % of the mean side 150, so GetMax is
// 2 × 23 = 46, and the start sizes inner 25 and outer 50 are 6 and 11 pixels.
class BorderToolTest : public ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        source = WritePicture(Pattern(200, 100), QStringLiteral("Pictures/border.png"));
    }
    // Returns null if the page did not appear, so tests assert the pointer before using it. The
    // checks here are EXPECT because gtest's ASSERT macros need a function that returns void. The
    // test for page comes first in the condition, which keeps the wait from reading IsPrepared
    // through null.
    BorderTool* Open()
    {
        Frame().Navigate(QStringLiteral("BorderTool"),
                         QVariantMap{{QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(source)},
                                     {QStringLiteral("DestinationPipe"), PipeName}});
        BorderTool* page = Shown<BorderTool>();
        EXPECT_TRUE(page && PumpShellUntil([&] { return page->IsPrepared(); }));
        return page;
    }
    // Clicks Done and waits until the saved file arrives in the pipe whose name Open passed to the
    // page. Reading takes the file out, so a second save is not mistaken for the first. A save
    // that never arrives gives a null image after the failed expectation.
    QImage Done(BorderTool& page)
    {
        page.done->click();
        IO::Pipe<IO::WFile> pipe(PipeName);
        EXPECT_TRUE(PumpShellUntil([&] { return !pipe.IsEmpty(); }));
        return pipe.IsEmpty() ? QImage() : ReadPicture(pipe.Read());
    }
    // Moves the slider inside the control, so the control and the page react as they do to a
    // user's change.
    static void Set(Controls::SliderControl* slider, double value) { slider->PropsSlider->SetValue(value); }

    IO::WFile source;
};

TEST_F(BorderToolTest, TheCanvasIsThePicturePlusTwiceGetMaxFittedIntoTheGrid)
{
    BorderTool* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Brush()->GetMax(), 46);
    // The border room is added on both sides: 200 + 2 × 46 = 292 and 100 + 2 × 46 = 192.
    EXPECT_EQ(page->LayerWidth(), 292);
    EXPECT_EQ(page->LayerHeight(), 192);
    EXPECT_EQ(page->swapchain->FramePixelSize(), QSize(292, 192));
    // The smaller ratio fits the whole canvas. A grid of 584 x 576 would give min(2, 3) = 2 and
    // show the canvas at 584 x 384.
    const double k = std::min(page->BorderGrid->width() / 292.0, page->BorderGrid->height() / 192.0);
    EXPECT_DOUBLE_EQ(page->swapChainTransform.ScaleX, k);
    EXPECT_DOUBLE_EQ(page->swapChainTransform.ScaleY, k);
    EXPECT_EQ(page->swpParentGrid->size(), QSize(qRound(292 * k), qRound(192 * k)));
    // The picture sits GetMax in from the canvas edge.
    EXPECT_EQ(page->ImageLayer()->TranslationX(), 46);
    EXPECT_EQ(page->ImageLayer()->Width(), 200);

    // The widest borders fit the same canvas: its size holds for the picture.
    Set(page->innerborderSlider, 100);
    Set(page->outerSlider, 100);
    EXPECT_EQ(page->Brush()->GetMax(), 46);
    // At 100 and 100 the borders take 23 + 23 = 46 pixels, all of GetMax, so nothing is left
    // between them and the canvas edge.
    EXPECT_EQ(page->Brush()->TranslateX(), 0);
    EXPECT_EQ(page->ImageLayer()->TranslationX(), 46);
    // A change is drawn once, at the next frame.
    EXPECT_TRUE(page->IsRenderPending());
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsRenderPending(); }));
    EXPECT_EQ(page->swapchain->CurrentFrame().pixelColor(0, 96), QColor(Qt::white)) << "the outer border reaches the edge";

    // A smaller grid shows the canvas smaller.
    Frame().window()->resize(700, 500);
    // The second condition, now < k, matters: before the new layout arrives the scale still equals
    // the old ratio, and the first condition alone would pass at once.
    ASSERT_TRUE(PumpShellUntil([&] {
        const double now = std::min(page->BorderGrid->width() / 292.0, page->BorderGrid->height() / 192.0);
        return page->swapChainTransform.ScaleX == now && now < k;
    }));
}

TEST_F(BorderToolTest, TheModesAsTheSavedPictureShowsThem)
{
    const QImage picture = Pattern(200, 100);
    struct Row {
        const char* name;
        std::function<void(BorderTool&)> steps;
        QSize size;
        int cornerAlpha;
        // The pixel halfway down the left edge: the outer border or the picture.
        QColor edge;
        // The opacity slider and its grid are expected in the opposite state, since the radius
        // belongs to the outside mode and the opacity to the inside mode.
        bool radiusShown;
    };
    // Outside, the borders are added around the picture: 6 + 11 = 17 pixels a side give 234 x 134.
    // Inside, they are drawn over it and the size stays 200 x 100.
    const Row rows[] = {
        {"outside: opacity has no effect, the radius rounds the corners",
         [](BorderTool& p) {
             Set(p.opSlider, 0);
             Set(p.radiusSlider, 100);
         },
         QSize(234, 134), 0, Qt::white, true},
        {"inside: the brush gets no radius and the stored opacity",
         [](BorderTool& p) {
             // The radius is set while the page is still in the outside mode. An opaque corner in
             // the result then shows that the switch dropped the radius, not that it was never
             // set.
             Set(p.radiusSlider, 100);
             p.InsideButton->click();
             Set(p.opSlider, 100);
         },
         QSize(200, 100), 255, Qt::white, false},
        {"inside at opacity 0, back from outside: the opacity is sent again",
         [](BorderTool& p) {
             p.InsideButton->click();
             Set(p.opSlider, 0);
             p.OutsideBottun->click();
             p.InsideButton->click();
         },
         QSize(200, 100), 255, picture.pixelColor(2, 50), false},
    };
    for (const Row& row : rows) {
        BorderTool* page = Open();
        ASSERT_NE(page, nullptr) << row.name;
        row.steps(*page);
        EXPECT_EQ(page->radiusSlider->isVisibleTo(page), row.radiusShown) << row.name;
        EXPECT_EQ(page->opSlider->isVisibleTo(page), !row.radiusShown) << row.name;
        EXPECT_EQ(page->opGrid->isVisibleTo(page), !row.radiusShown) << row.name;
        const QImage saved = Done(*page);
        EXPECT_EQ(saved.size(), row.size) << row.name;
        EXPECT_EQ(saved.pixelColor(0, 0).alpha(), row.cornerAlpha) << row.name;
        // Two pixels in from the left lies within the 11 pixel outer border in both modes. For the
        // outside row the height is 134, so the pixel read is (2, 67).
        EXPECT_EQ(saved.pixelColor(2, row.size.height() / 2), row.edge) << row.name;
        // Selects the row with opacity 0, where borders that cannot be seen must leave every pixel
        // of the picture as it was.
        if (row.size == picture.size() && row.edge != QColor(Qt::white)) {
            EXPECT_EQ(saved, picture) << row.name;
        }
        // The page leaves after a save, and the pointer must not be used from here on. Waiting for
        // it to go keeps the next Open from finding the old page.
        ASSERT_TRUE(PumpShellUntil([&] { return Shown<BorderTool>() == nullptr; }));
    }
    EXPECT_EQ(questions, 0) << "the border tool never asks";
}

TEST_F(BorderToolTest, PickedColoursLoseTheirAlpha)
{
    BorderTool* page = Open();
    ASSERT_NE(page, nullptr);
    page->outerColorBtn->click();
    ColorPicker::ColorPickerDialog* picker = page->OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->IsShown());
    // The picked colour has alpha 128, while the QColor it is compared with below is opaque, and
    // QColor's comparison includes alpha.
    picker->SetColor(ColorPicker::Color::FromArgb(128, 10, 200, 30));
    picker->ConfirmButton->click();
    EXPECT_EQ(page->OpenPicker(), nullptr) << "one picker changes one colour once";
    page->innerColorBtn->click();
    ASSERT_NE(page->OpenPicker(), nullptr);
    page->OpenPicker()->SetColor(ColorPicker::Color::FromArgb(1, 250, 5, 90));
    page->OpenPicker()->ConfirmButton->click();
    // The new colours are not drawn in the preview yet when Done is clicked, so the saved picture
    // cannot depend on that frame.
    EXPECT_TRUE(page->IsRenderPending());

    const QImage saved = Done(*page);
    ASSERT_EQ(saved.size(), QSize(234, 134));
    EXPECT_EQ(saved.pixelColor(2, 67), QColor(10, 200, 30)) << "the outer border";
    // The inner border spans x from 11 to 16 at the start sizes, and 14 is well inside it.
    EXPECT_EQ(saved.pixelColor(11 + 3, 67), QColor(250, 5, 90)) << "the inner border";
}

TEST_F(BorderToolTest, AFailedSaveSaysSoAndKeepsThePage)
{
    BorderTool* page = Open();
    ASSERT_NE(page, nullptr);
    Set(page->outerSlider, 80);
    // Results are written to the temporary folder; a file in its place
    // makes every write fail.
    const QString temp = IO::WFile(QStringLiteral("Temp/x")).FileFullPath().section(QLatin1Char('/'), 0, -2);
    // The folder has to go before a file can take its name. The next line makes sure its parent
    // still exists.
    ASSERT_TRUE(QDir(temp).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(temp).absolutePath()));
    {
        QFile blocker(temp);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << temp.toStdString() << ": " << blocker.errorString().toStdString();
    }
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }));
    // Runs the shell a little longer, so that a late page change or a late write to the pipe would
    // be seen by the checks below.
    Quorbel::Testing::PumpShell(30);
    EXPECT_EQ(Shown<BorderTool>(), page);
    EXPECT_TRUE(page->done->isEnabled());
    EXPECT_TRUE(IO::Pipe<IO::WFile>(PipeName).IsEmpty());
    EXPECT_TRUE(page->IsPrepared());
    // The preview is drawn as before, and a later Done succeeds.
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsRenderPending(); }));
    EXPECT_EQ(page->swapchain->FramePixelSize(), QSize(292, 192));
    // The file must be removed first, because mkpath cannot make a folder where a file of that
    // name stands.
    ASSERT_TRUE(QFile::remove(temp));
    ASSERT_TRUE(QDir().mkpath(temp));
    const QImage saved = Done(*page);
    // Inner 25 gives 5.625, rounded to 6, and outer 80 gives 18, so the frame is 24 and the
    // picture 248 x 148. Each border is rounded by itself before the sum.
    const int frame = qRound(std::round(0.25f * 0.15f * 150) + std::round(0.8f * 0.15f * 150));
    EXPECT_EQ(saved.size(), QSize(200 + 2 * frame, 100 + 2 * frame));
    EXPECT_EQ(saved.copy(frame, frame, 200, 100), Pattern(200, 100)) << "the picture inside the borders";
}

} // namespace
} // namespace Quorbel::Editor::Testing
