// The square-fit tool: the background's cover of the square, the picture's
// suggested colours, the background controls and the page through the editor.
#include "editor/tests/support/DrawingToolPageTest.h"
#include "editor/tests/support/PackagedIconsOnly.h"
#include "editor/tests/support/SideBanners.h"
#include "editor/tests/support/ToolPageTestSupport.h"

#include "controls/colors/Color.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/sprites/Sprite.h"
#include "editor/toolpages/DominantColors.h"
#include "editor/toolpages/SquareFit.h"
#include "platform/drawing/BlurBrush.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/ui/ToolCanvas.h"
#include "platform/ui/Slider.h"
#include "foundation/info/QuorbelConst.h"

#include <QLabel>
#include <QPushButton>
#include <QGraphicsRectItem>
#include <QImageReader>
#include <QRadioButton>

#include <initializer_list>

namespace Quorbel::Editor::Testing {
namespace {

// The picture keeps its proportions and is scaled by the larger of side / width and side / height,
// then centred. For 4000 × 3000 on 4000 the factor is 1.3333, so the width is 5333.33 and the left
// edge (4000 - 5333.33) / 2 = -666.67. For 1000 × 500 on 3000 the factor is 6.
TEST(SquareFitCover, TheBackgroundCoversTheSquareCentred)
{
    struct Row {
        QSizeF picture;
        double side;
        QRectF cover;
    };
    const Row rows[] = {
        {{4000, 3000}, 4000, {-666.6667, 0, 5333.3333, 4000}},
        {{3000, 4000}, 4000, {0, -666.6667, 4000, 5333.3333}},
        {{500, 500}, 500, {0, 0, 500, 500}},
        // A background photo of other proportions than the picture.
        {{1000, 500}, 3000, {-1500, 0, 6000, 3000}},
    };
    for (const Row& row : rows) {
        const QRectF got = SquareFit::BackgroundCover(row.picture, row.side);
        // The table is rounded to four decimals, so the comparison allows a thousandth.
        EXPECT_NEAR(got.x(), row.cover.x(), 1e-3) << row.picture.width() << "x" << row.picture.height();
        EXPECT_NEAR(got.y(), row.cover.y(), 1e-3) << row.picture.width() << "x" << row.picture.height();
        EXPECT_NEAR(got.width(), row.cover.width(), 1e-3) << row.picture.width() << "x" << row.picture.height();
        EXPECT_NEAR(got.height(), row.cover.height(), 1e-3) << row.picture.width() << "x" << row.picture.height();
    }
}

// A square of one colour, by default as large as the thumbnail that the colour search works on.
QImage Filled(QColor c, int side = DominantColors::ThumbnailSide)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

TEST(SquareFitDominantColors, ClassesAndRankingOfTheThumbnail)
{
    // In the expected list the first entry is the pick over all colours; after it come the leading
    // reddish, greenish and bluish colours, each only if its class has a pixel. A colour belongs
    // to a class when its channel leads by 2 or more, so plain grey yields one entry and pure red
    // yields the same colour twice.
    struct Row {
        const char* name;
        QImage thumbnail;
        QStringList expected;
    };
    // Half the thumbnail in one reddish colour, a column of each other class.
    QImage mixed = Filled(QColor(200, 10, 10));
    for (int y = 0; y < mixed.height(); ++y) {
        mixed.setPixelColor(0, y, QColor(10, 200, 10));
        mixed.setPixelColor(1, y, QColor(10, 10, 200));
        mixed.setPixelColor(2, y, QColor(10, 10, 201));
    }
    // Moves 20 pixels from 10,10,201 to 10,10,200. With columns of 120 the counts become 100 and
    // 140 while green stays at 120, so the rarest colour and the leading bluish one are both
    // unambiguous.
    for (int y = 0; y < 20; ++y)
        mixed.setPixelColor(2, y, QColor(10, 10, 200));
    const Row rows[] = {
        {"red", Filled(QColor(255, 0, 0)), {"#FFFF0000", "#FFFF0000"}},
        {"grey", Filled(QColor(128, 128, 128)), {"#FF808080"}},
        // Red leads green by 1 only: no class.
        {"101,100,90", Filled(QColor(101, 100, 90)), {"#FF65645A"}},
        {"102,100,90", Filled(QColor(102, 100, 90)), {"#FF66645A", "#FF66645A"}},
        // Fewer than 7200 distinct colours: the least frequent, 10,10,201
        // (100 pixels); the bluish class's most frequent is 10,10,200.
        {"mixed", mixed, {"#FF0A0AC9", "#FFC80A0A", "#FF0AC80A", "#FF0A0AC8"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DominantColors::Of(row.thumbnail), row.expected) << row.name;
}

TEST(SquareFitDominantColors, AmongEquallyRareColoursTheLastMetIsTaken)
{
    // Of the 16 pixels 14 are 50,50,50, and the two others occur once each. The one at (3, 3) is
    // met last and wins the tie; 70 is hexadecimal 46.
    QImage image = Filled(QColor(50, 50, 50), 4);
    image.setPixelColor(1, 0, QColor(60, 60, 60));
    image.setPixelColor(3, 3, QColor(70, 70, 70));
    EXPECT_EQ(DominantColors::Of(image).front(), QStringLiteral("#FF464646"));
}

TEST(SquareFitDominantColors, EveryRunInsertsBeforeTheEarlierOnes)
{
    // Each colour goes in at index 4, right after the four fixed ones, and pushes the earlier ones
    // back. That is why a1 to a4 come out reversed, and why the second run stands before the
    // first. The entries are treated as plain strings, so short marks will do.
    QStringList palette{"#ffffff", "#9e9e9e", "#424242", "#000000", "#ff0000"};
    DominantColors::InsertInto(palette, {"a1", "a2", "a3", "a4"});
    DominantColors::InsertInto(palette, {"b1", "b2", "b3", "b4"});
    const QStringList expected{"#ffffff", "#9e9e9e", "#424242", "#000000", "b4", "b3", "b2", "b1",
                               "a4",      "a3",      "a2",      "a1",      "#ff0000"};
    EXPECT_EQ(palette, expected);
}

// Opens the square-fit page through the editor, set up and ready. Some tests build the page by
// themselves instead, where the editor's size limit would get in the way.
class SquareFitTest : public ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        // The frame opens pages by their registered name, so this must be done before a test
        // presses the editor's button.
        Platform::PageRegistry::Register<SquareFit>("SquareFit");
    }
    SquareFit* Open(const QImage& picture)
    {
        auto* page = OpenFromEditor<SquareFit>(WritePicture(picture, QStringLiteral("Temp/square.png")),
                                               "SqareFitButton");
        EXPECT_NE(page, nullptr);
        if (page) {
            // Preparing the page runs asynchronously. A failure is only recorded here, since the
            // function returns a value, so callers assert on both the pointer and IsSetUp.
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsSetUp(); }, 10000));
        }
        return page;
    }
    // Lets the page draw what it has pending.
    static void Frames(SquareFit* page)
    {
        // Reading the current frame while a drawing is pending would show the state before the
        // change.
        EXPECT_TRUE(PumpShellUntil([&] { return !page->IsDrawPending(); }));
    }
};

// At full size on its own: the editor would first bring a picture this
// large within its editing limit.
TEST_F(SquareFitTest, TheSquareHasThePicturesLongerSide)
{
    // The test owns this page and no frame holds it, so the source and the destination pipe, which
    // otherwise come with the navigation, are set by hand.
    auto page = std::make_unique<SquareFit>();
    page->SourceImageFile = WritePicture(Pattern(4000, 3000), QStringLiteral("Temp/large.png"));
    page->DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("square fit test pipe"));
    page->resize(800, 600);
    page->show();
    // Runs the page's preparation to its end before anything is measured.
    ASSERT_TRUE(Quorbel::Testing::Settle(page->PrepearObjects()).IsCompletedSuccessfully());
    ASSERT_TRUE(page->IsSetUp());
    EXPECT_EQ(page->SquareEdge(), 4000);
    // On screen the surface is reduced to 1600 on a side, the layers with it.
    ASSERT_DOUBLE_EQ(page->SurfaceScale(), 0.4);
    // Draws one frame directly, without waiting for the timing of the event loop.
    page->CompositionTarget_Rendering();
    EXPECT_EQ(page->MainSwapChain->CurrentFrame().size(), QSize(1600, 1600));
    // The cover of a 4000 × 3000 picture is 5333.33 wide and starts at -666.67; on the reduced
    // surface that is 2133.33 and -266.67.
    EXPECT_NEAR(page->ImageLayer()->Width(), 5333.33 * 0.4, 0.01);
    EXPECT_NEAR(page->ImageLayer()->TranslationX(), -666.67 * 0.4, 0.01);
    // The picture spans the canvas's width.
    EXPECT_NEAR(page->SourceSprite()->Width(), 4000 * page->Scale(), 0.5);
    // What Done hands over, before the editor brings it within its size limit:
    // the square drawn at the picture's own size.
    const auto saved = Quorbel::Testing::Settle(page->Save());
    ASSERT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_TRUE(saved.Value());
    // Saving sets the layers to full scale, and they are still at that scale when the task has
    // finished.
    EXPECT_NEAR(page->ImageLayer()->Width(), 5333.33, 0.01);
    EXPECT_NEAR(page->ImageLayer()->TranslationX(), -666.67, 0.01);
    // The pipe is an optional, so it is checked before being dereferenced.
    ASSERT_TRUE(page->DestinationPipe.has_value());
    const QImage result = ReadPicture(page->DestinationPipe->Read());
    ASSERT_EQ(result.size(), QSize(4000, 4000));
    // The picture fills the middle band pixel for pixel; above it, the blur.
    const QImage source = Pattern(4000, 3000);
    // The picture is 3000 high in a square of 4000, so its band starts at y = 500. Result pixel
    // (1, 501) is source pixel (1, 1), and (3998, 3498) is (3998, 2998). The points stay a pixel
    // inside the band's edges.
    for (const QPoint at : {QPoint(1, 501), QPoint(2000, 2000), QPoint(3998, 3498)})
        EXPECT_EQ(result.pixel(at), source.pixel(at - QPoint(0, 500))) << at.x() << "," << at.y();
    // Row 100 lies above the band, so only the blurred background is there.
    const QColor a = result.pixelColor(2000, 100), b = result.pixelColor(2001, 100);
    EXPECT_EQ(a.alpha(), 255);
    EXPECT_LT(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()), 30);
}

// A sharp background on a large square: the screen shows a reduced copy, Done
// draws the pattern itself, pixel for pixel.
TEST_F(SquareFitTest, DoneDrawsASharpPatternFromTheWholePicture)
{
    auto page = std::make_unique<SquareFit>();
    // A strip 4000 × 100 makes the square 4000 on a side but covers only rows 1950 to 2049, which
    // leaves nearly all of the background open to inspection.
    page->SourceImageFile = WritePicture(Pattern(4000, 100), QStringLiteral("Temp/strip.png"));
    page->DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("square fit sharp pipe"));
    page->resize(800, 600);
    page->show();
    ASSERT_TRUE(Quorbel::Testing::Settle(page->PrepearObjects()).IsCompletedSuccessfully());
    // Exactly as large as the square, so the cover has scale 1 and each background pixel must come
    // out unchanged.
    QImage checker(4000, 4000, QImage::Format_ARGB32);
    for (int y = 0; y < checker.height(); ++y)
        for (int x = 0; x < checker.width(); ++x)
            checker.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(250, 250, 250) : qRgb(10, 20, 200));
    page->ShowResult(WritePicture(checker, QStringLiteral("Temp/checker.png")));
    // The size shows that the new background is in, and the enabled button that the change is
    // finished.
    ASSERT_TRUE(PumpShellUntil([&] { return page->SaveBtn->isEnabled() && page->BackgroundPictureSize() == checker.size(); },
                               10000));
    const auto saved = Quorbel::Testing::Settle(page->Save());
    ASSERT_TRUE(saved.IsCompletedSuccessfully() && saved.Value());
    const QImage result = ReadPicture(page->DestinationPipe->Read());
    ASSERT_EQ(result.size(), QSize(4000, 4000));
    // Pixels 7 and 8 lie on the two sides of a cell edge: (7, 7) is the blue cell and (8, 7) the
    // light one. A result enlarged from the copy at 0.4 would mix them. All four points are
    // outside the strip.
    for (const QPoint at : {QPoint(7, 7), QPoint(8, 7), QPoint(1003, 1500), QPoint(3999, 3999)})
        EXPECT_EQ(result.pixel(at), checker.pixel(at)) << at.x() << "," << at.y();
}

TEST_F(SquareFitTest, DoneGivesTheEditorTheSquare)
{
    SquareFit* page = Open(Pattern(600, 400));
    ASSERT_TRUE(page && page->IsSetUp());
    page->SaveBtn->click();
    // Two pictures in the editor: the one opened and the square.
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr && Quorbel::Testing::EditorHolds(2); }, 10000));
    EXPECT_EQ(ReadPicture(EditorPage()->LastImageFile().back()).size(), QSize(600, 600));
}

TEST_F(SquareFitTest, TheSquareShowsThePictureOverItsBlurredCopy)
{
    SquareFit* page = Open(Pattern(300, 150));
    ASSERT_TRUE(page && page->IsSetUp());
    Frames(page);
    const QImage frame = page->MainSwapChain->CurrentFrame();
    // 300 is below the screen limit of 1600, so the frame has the square's own size and can be
    // read in picture pixels.
    ASSERT_EQ(frame.size(), QSize(300, 300));
    // Above and below the picture the background is opaque and blurred:
    // neighbouring pixels differ little where the picture's differ a lot.
    const QColor a = frame.pixelColor(100, 20), b = frame.pixelColor(101, 20);
    EXPECT_EQ(a.alpha(), 255);
    EXPECT_LT(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()), 30);
    // The picture itself sits in the middle, sharp.
    EXPECT_EQ(frame.pixelColor(100, 150).rgb(), Pattern(300, 150).pixelColor(100, 75).rgb());
}

TEST_F(SquareFitTest, BlurSliderColourAndReset)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    EXPECT_EQ(page->CurrentBlur(), 10);
    EXPECT_FALSE(page->IsChange());
    // The blur is a fifth of the slider's value: 37 gives 7.4, and the starting position 50 gives
    // 10.
    page->slider->PropsSlider->SetValue(37);
    EXPECT_DOUBLE_EQ(page->CurrentBlur(), 7.4);
    EXPECT_FLOAT_EQ(page->Brush()->Blur(), 7.4f);
    EXPECT_EQ(page->tb->text(), QStringLiteral("37"));
    EXPECT_TRUE(page->IsChange());
    EXPECT_TRUE(page->ResetBtn->isEnabled());

    // A half-transparent colour fills the background opaque.
    page->color->click();
    ASSERT_NE(page->ColorsList, nullptr);
    // The colour has alpha 128; the page keeps its red and raises the alpha to 255, so nothing
    // shows through the square.
    page->ColorsList_ColorChanged(ColorPicker::Color::FromArgb(128, 255, 0, 0));
    EXPECT_EQ(page->SelectedColor(), QColor(255, 0, 0, 255));
    Frames(page);
    // A picture 300 × 200 starts 50 down in the square, so (5, 5) is background.
    EXPECT_EQ(page->MainSwapChain->CurrentFrame().pixelColor(5, 5), QColor(255, 0, 0));

    // Reset in colour mode: the item and the slider go back, the colour stays.
    page->SourceSprite()->setPos(page->SourceSprite()->pos() + QPointF(30, 20));
    const QPointF defaultPlace = [&] {
        page->onReset();
        return page->SourceSprite()->pos();
    }();
    EXPECT_FALSE(page->ResetBtn->isEnabled());
    EXPECT_EQ(page->slider->PropsSlider->Value(), 50);
    EXPECT_EQ(page->tb->text(), QStringLiteral("50"));
    EXPECT_EQ(page->CurrentBlur(), 10);
    // The picture spans the square's width, so its left edge is 0; being wider than high, it
    // leaves a strip above it.
    EXPECT_EQ(defaultPlace.x(), 0);
    EXPECT_GT(defaultPlace.y(), 0);
    Frames(page);
    EXPECT_EQ(page->MainSwapChain->CurrentFrame().pixelColor(5, 5), QColor(255, 0, 0));
}

TEST_F(SquareFitTest, ABackgroundThatDoesNotLoadKeepsTheOldOne)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    // The texture and brush are kept to compare identity: the page must still hold these very
    // objects after the failed load.
    const auto texture = page->ImageLayer()->GetTexture();
    const auto brush = page->Brush();
    const auto changing = Quorbel::Testing::Settle(
        page->SetBackgroundImage(Quorbel::Testing::WriteNotAPicture(QStringLiteral("no-background.png")), 10));
    // A picture that cannot be read is reported as an error message; the task itself still
    // completes without failing.
    ASSERT_TRUE(changing.IsCompletedSuccessfully());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(page->ImageLayer()->GetTexture(), texture);
    EXPECT_EQ(page->Brush(), brush);
    // Both buttons must be usable, so that a failed load does not leave the page locked.
    EXPECT_TRUE(page->SaveBtn->isEnabled());
    EXPECT_TRUE(page->ExitBtn->isEnabled());
}

TEST_F(SquareFitTest, DrawsOnlyAfterAChangeAndOnceAFrame)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsDrawPending(); }));
    // A layer moved behind the page's back shows only when the page draws.
    const auto nudge = [&] { page->ImageLayer()->SetTranslationX(page->ImageLayer()->TranslationX() + 40); };
    const QImage settled = page->MainSwapChain->CurrentFrame();
    nudge();
    // The frame handler is called by hand and no events are pumped in between, so the test decides
    // how many frames there are.
    page->CompositionTarget_Rendering();
    EXPECT_EQ(page->MainSwapChain->CurrentFrame(), settled) << "a frame without a change draws nothing";

    // Two changes before a frame draw once; the next frame draws nothing.
    page->slider->PropsSlider->SetValue(20);
    page->slider->PropsSlider->SetValue(30);
    page->CompositionTarget_Rendering();
    const QImage drawn = page->MainSwapChain->CurrentFrame();
    // This drawing shows the new blur and also the earlier nudge, which had not been drawn until
    // now.
    EXPECT_NE(drawn, settled);
    nudge();
    page->CompositionTarget_Rendering();
    // The second nudge must not appear, which shows that the pending mark was cleared by the
    // drawing even though two changes had set it.
    EXPECT_EQ(page->MainSwapChain->CurrentFrame(), drawn);
}

TEST_F(SquareFitTest, CloseWritesNothingAndAnUndecodableSourceLeavesTheEditorAsItWas)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    // A change is needed, so that closing has something to ask about.
    page->slider->PropsSlider->SetValue(20);
    page->ExitBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
    EXPECT_EQ(questions, 1);
    // Only the opened picture is in the editor, so nothing was added.
    EXPECT_TRUE(Quorbel::Testing::EditorHolds(1));

    // The page may fail and go back before the frame has even settled on it.
    EditorPage()->OpenComponent(
        QStringLiteral("SquareFit"),
        {{QStringLiteral("SourceImageFile"),
          EditorComponent::FileToParameter(Quorbel::Testing::WriteNotAPicture(QStringLiteral("not-a-picture.png")))}});
    // An editor is already shown when the opening starts, so the error is waited for as well; an
    // editor alone would not prove that the page had failed and gone back.
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty() && EditorPage() != nullptr; }, 5000));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Quorbel::Testing::EditorHolds(1));
}

TEST_F(SquareFitTest, APatternShowsUnblurredAndComesBackWithItsTab)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    const auto texture = page->ImageLayer()->GetTexture();
    // Before any pattern was picked the tab leaves the background as it is.
    page->pattern->click();
    ASSERT_TRUE(page->pattern->isChecked());
    EXPECT_TRUE(page->PatternList->isVisibleTo(page));
    EXPECT_FALSE(page->BlurPanel->isVisibleTo(page));
    // Gives a mistaken change of background time to happen before the texture is compared.
    Quorbel::Testing::PumpShell(50);
    EXPECT_EQ(page->ImageLayer()->GetTexture(), texture);
    EXPECT_FALSE(page->IsChange());

    QImage tile(40, 40, QImage::Format_ARGB32);
    // In one colour, so that any point of the background proves the pattern, wherever the tile was
    // scaled to.
    tile.fill(QColor(20, 200, 40));
    const IO::WFile patternFile = WritePicture(tile, QStringLiteral("Temp/tile.png"));
    // Runs one change and waits for its end. The save button is enabled again when the background
    // is in, and the frame can be read once no drawing is pending.
    const auto pick = [&](auto action) {
        action();
        EXPECT_TRUE(PumpShellUntil([&] { return page->SaveBtn->isEnabled() && !page->IsDrawPending(); }));
    };
    pick([&] { page->ShowResult(patternFile); });
    EXPECT_TRUE(page->IsChange());
    EXPECT_TRUE(page->ResetBtn->isEnabled());
    EXPECT_EQ(page->SelectedPattern(), patternFile);
    EXPECT_EQ(page->BackgroundPictureSize(), QSize(40, 40));
    // A pattern is shown sharp although the slider still stands for a blur of 10.
    EXPECT_EQ(page->Brush()->Blur(), 0.f);
    EXPECT_EQ(page->MainSwapChain->CurrentFrame().pixelColor(5, 5), QColor(20, 200, 40));

    // The blur tab brings the blurred picture back, the pattern tab the pattern.
    pick([&] { page->blur->click(); });
    // The size tells the backgrounds apart: 300 × 200 is the opened picture and 40 × 40 the tile.
    EXPECT_EQ(page->BackgroundPictureSize(), QSize(300, 200));
    EXPECT_FLOAT_EQ(page->Brush()->Blur(), 10.f);
    pick([&] { page->pattern->click(); });
    EXPECT_EQ(page->BackgroundPictureSize(), QSize(40, 40));
    EXPECT_EQ(page->Brush()->Blur(), 0.f);
}

// A picked background photo larger than the editing limit: one row above
// this machine's budget, in one colour so that it writes and reads quickly.
TEST_F(SquareFitTest, APickedPhotoIsScaledIntoTheLimitAndTheLatestChoiceWins)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    const quint32 budget = QuorbelConst::ImageMaxPixelCount();
    const int w = 2048;
    // Rounding the division down and adding one row always goes over the budget, by at most one
    // row. With a budget of 5000, for instance, 5000 / 2048 is 2, and 3 rows make 6144 pixels.
    QImage big(w, int(budget / w) + 1, QImage::Format_RGB32);
    big.fill(qRgb(200, 30, 30));
    IO::WFile photo = WritePicture(big, QStringLiteral("Temp/background.png"));
    // Marks the photo, so that its origin can be found again in the saved result.
    photo.OriginSources = QStringLiteral(",bg-7");
    QImage tile(40, 40, QImage::Format_ARGB32);
    tile.fill(QColor(20, 200, 40));
    const IO::WFile patternFile = WritePicture(tile, QStringLiteral("Temp/tile.png"));
    const auto settled = [&] { return page->SaveBtn->isEnabled() && page->ExitBtn->isEnabled(); };

    // A pattern picked while the photo is still being scaled is the later
    // choice: the photo, when it is ready, is dropped.
    SquareFit::OpenAddPhotoPipe().Write(photo);
    // Started without waiting, so that the pattern can be chosen while the scaling is still
    // running.
    FireAndForget(page->ListenPhotoChange());
    EXPECT_FALSE(page->SaveBtn->isEnabled()) << "Done waits for the background";
    page->ShowResult(patternFile);
    // Waits until the scaling has really ended; only then could the late photo have replaced the
    // pattern.
    ASSERT_TRUE(PumpShellUntil([] { return !EditorComponent::IsResize(); }, 20000));
    ASSERT_TRUE(PumpShellUntil(settled, 20000));
    EXPECT_EQ(page->BackgroundPictureSize(), QSize(40, 40));
    // The dropped photo must not remain as the file for the blur mode either, or it would come up
    // with the blur tab.
    EXPECT_EQ(page->BlurFile(), page->SourceImageFile);

    // Alone, the photo comes in as the scaled copy, whatever the mode.
    SquareFit::OpenAddPhotoPipe().Write(photo);
    const auto listening = Quorbel::Testing::Settle(page->ListenPhotoChange());
    ASSERT_TRUE(listening.IsCompletedSuccessfully());
    EXPECT_TRUE(errors.empty());
    // Another file than the one picked, as the scaled copy is written separately.
    EXPECT_FALSE(page->BlurFile() == photo);
    // Asks the reader for the size, which for a PNG is in the header, so the large picture need
    // not be decoded.
    const QSize copy = QImageReader(page->BlurFile().FileFullPath()).size();
    // Multiplied in 64 bits, so that the product cannot overflow an int.
    EXPECT_LE(qint64(copy.width()) * copy.height(), qint64(budget));
    EXPECT_EQ(page->BackgroundPictureSize(), copy);
    EXPECT_TRUE(SquareFit::OpenAddPhotoPipe().IsEmpty());
    // The result names the photo among its origins.
    const auto saved = Quorbel::Testing::Settle(page->Save());
    ASSERT_TRUE(saved.IsCompletedSuccessfully() && saved.Value());
    // Only the end is compared, as the source's own origins may come before it.
    EXPECT_TRUE(page->DestinationPipe->Read().OriginSources.endsWith(QStringLiteral(",bg-7")));
}

TEST_F(SquareFitTest, ChangePhotoOpensTheChooserAndItsPhotoBecomesTheBlurredBackground)
{
    Quorbel::Testing::FakePhotoChooser::Installed chooser;
    {
        // Not yet set up: no chooser, so no photo is left waiting.
        SquareFit unready;
        unready.show();
        unready.change_back_image->click();
        Quorbel::Testing::PumpShell(30);
        EXPECT_EQ(Quorbel::Testing::FakePhotoChooser::Last, nullptr);
    }
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    ASSERT_TRUE(page->change_back_image->isVisibleTo(page)) << "in the blur panel";
    page->change_back_image->click();
    ASSERT_TRUE(PumpShellUntil([] { return Quorbel::Testing::FakePhotoChooser::Last != nullptr; }));
    QImage photo(120, 80, QImage::Format_ARGB32);
    photo.fill(QColor(30, 60, 220));
    // Answers as the user would; the page then fetches the photo and loads it asynchronously,
    // which the waits below follow.
    Quorbel::Testing::FakePhotoChooser::Last->Choose(WritePicture(photo, QStringLiteral("Temp/picked.png")));
    ASSERT_TRUE(PumpShellUntil([&] { return page->BackgroundPictureSize() == photo.size(); }, 5000));
    ASSERT_TRUE(PumpShellUntil([&] { return page->SaveBtn->isEnabled() && !page->IsDrawPending(); }));
    EXPECT_FLOAT_EQ(page->Brush()->Blur(), 10.f) << "the blur mode's amount";
    EXPECT_TRUE(page->IsChange());
    // Row 5 is above the picture, which starts at row 50. A photo in one colour stays that colour
    // when blurred, so the exact value can be compared.
    EXPECT_EQ(page->MainSwapChain->CurrentFrame().pixelColor(150, 5), QColor(30, 60, 220));
}

TEST_F(SquareFitTest, ItsButtonsDrawTheirIconsWithoutAnIconTheme)
{
    // Made before the page opens and kept to the end of the test, so that it covers both the
    // loading and the drawing of the icons.
    const Quorbel::Testing::PackagedIconsOnly noTheme;
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    // The list names the common base class, so buttons of different types can stand in it.
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             page->ExitBtn, page->SaveBtn, page->ResetBtn, page->change_back_image}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(Quorbel::Testing::IconDraws(button->icon()));
        EXPECT_TRUE(button->toolTip().startsWith(button->text())) << "the text stays the label";
    }
}

TEST_F(SquareFitTest, APickedPhotoThatDoesNotLoadIsToldAndTheOldBackgroundStays)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    const auto texture = page->ImageLayer()->GetTexture();
    // Back from the chooser without a choice: nothing happens.
    ASSERT_TRUE(Quorbel::Testing::Settle(page->ListenPhotoChange()).IsCompletedSuccessfully());
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(page->IsChange());

    SquareFit::OpenAddPhotoPipe().Write(Quorbel::Testing::WriteNotAPicture(QStringLiteral("no-photo.png")));
    ASSERT_TRUE(Quorbel::Testing::Settle(page->ListenPhotoChange()).IsCompletedSuccessfully());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(page->ImageLayer()->GetTexture(), texture);
    // The blur mode still uses the opened picture, so switching tabs later will not try the
    // unreadable file again.
    EXPECT_EQ(page->BlurFile(), page->SourceImageFile);
    EXPECT_TRUE(page->SaveBtn->isEnabled());
    EXPECT_TRUE(page->ExitBtn->isEnabled());
}

// The canvas is the largest square the picture area holds, also after a
// panel below it opened and the area shrank.
TEST_F(SquareFitTest, TheCanvasFollowsThePictureArea)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_TRUE(page && page->IsSetUp());
    // The canvas side should equal the shorter side of the area; less than one unit of difference
    // is allowed for rounding.
    const auto fits = [&] {
        const QSize area = page->ImageAreaGrid->viewport()->size();
        return std::abs(page->SwapChainParentGrid->rect().height() - std::min(area.width(), area.height())) < 1;
    };
    ASSERT_TRUE(PumpShellUntil(fits));
    const int before = page->ImageAreaGrid->viewport()->height();
    page->pattern->click();
    // The pattern panel takes its room from the picture area; the height must have changed before
    // the fit is worth checking.
    ASSERT_TRUE(PumpShellUntil([&] { return page->ImageAreaGrid->viewport()->height() != before; }));
    // Lets the canvas catch up with the area, as the area's new size can be seen before the canvas
    // has followed it.
    Quorbel::Testing::PumpShell(50);
    EXPECT_TRUE(fits()) << page->SwapChainParentGrid->rect().height() << " in "
                        << page->ImageAreaGrid->viewport()->width() << "x" << page->ImageAreaGrid->viewport()->height();
    // Shrinks both directions by different amounts, so the side that limits the canvas may change.
    page->window()->resize(page->window()->width() - 200, page->window()->height() - 150);
    Quorbel::Testing::PumpShell(50);
    EXPECT_TRUE(fits());
}

TEST_F(SquareFitTest, TheSideBannersShowOnlyInWindowsWiderThan1344)
{
    SquareFit* page = Open(Pattern(300, 200));
    ASSERT_NE(page, nullptr);
    Quorbel::Testing::ExpectSideBannersFollowTheWindow(*page);
}

} // namespace
} // namespace Quorbel::Editor::Testing
