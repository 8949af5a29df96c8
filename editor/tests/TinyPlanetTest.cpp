// The tiny-planet tool: the shared slider and its four parameters, the
// preview's fit and pinch, the square result at the picture's height, Close
// and sources that cannot be opened.
#include "editor/tests/support/DrawingToolPageTest.h"
#include "editor/tests/support/ToolPageTestSupport.h"

#include "lumetra/UImage.h"
#include "controls/sliders/SliderControl.h"
#include "core/pipes/Pipe.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/toolpages/TinyPlanet.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/TinyPlanetBrush.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Slider.h"
#include "shell/tests/window/LanguageScope.h"
#include "texts/AppResources.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace Quorbel::Editor::Testing {
namespace {

using Parameter = TinyPlanet::Parameter;

// The planet the engine bends a picture into with these values, drawn
// without the page.
QImage Planet(const QImage& picture, float zoom, float rotation, float blur, float shift)
{
    // The context comes first because each SetSource below needs it. The picture is the brush's
    // input, the brush draws on a layer, and the engine puts the layer into a further image that
    // is read back.
    auto context = std::make_shared<LumetraC::DrawingContext>();
    auto input = std::make_shared<LumetraC::XUImage>();
    input->SetSource(*context, picture);
    // The planet is a square with the picture's height as its side, so 160x80 gives 80x80 and the
    // width has no say. Output, brush and result all take this one side.
    const auto side = static_cast<float>(picture.height());
    auto output = std::make_shared<LumetraC::XUImage>();
    output->SetSource(*context, LumetraC::BitmapInfo(side, side));
    auto layer = std::make_shared<LumetraC::Layer>();
    layer->SetTexture(output);
    auto brush = std::make_shared<LumetraC::TinyPlanetBrush>();
    brush->SetTexture(input, LumetraC::BitmapInfo(side, side));
    // Blur comes before shift here, with two values held at zero between them; all are floats, so
    // a swapped order would still compile.
    brush->SetValues(zoom, rotation, blur, 0, 0, shift);
    brush->Add(LumetraC::Touch{});
    layer->AddBrush(brush);
    LumetraC::DrawEngine engine(context);
    engine.AddLayer(layer);
    auto result = std::make_shared<LumetraC::XUImage>();
    result->SetSource(*context, LumetraC::BitmapInfo(side, side));
    // The presenter has to be bound before Draw, as it is what directs the drawing into result.
    context->Bind(std::make_shared<LumetraC::ImagePresenter>(result, QSizeF(side, side)));
    engine.Draw();
    // QImage's equality also compares the format, so both sides of each comparison have to be in
    // the same one.
    return result->Pixels().convertToFormat(QImage::Format_ARGB32);
}

class TinyPlanetTest : public ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        // Open asks the editor for the page by this name, so the name has to be registered before
        // a test calls it.
        Platform::PageRegistry::Register<TinyPlanet>("TinyPlanet");
    }
    // Goes through the editor, so the source is the file the editor shows. Returns null if the
    // editor did not open; a setup that does not finish in ten seconds is recorded as a failure
    // but the page is still returned, which is why callers assert IsSetUp themselves.
    TinyPlanet* Open(const QImage& picture)
    {
        Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(picture, QStringLiteral("Photos/planet.png")));
        if (!editor)
            return nullptr;
        auto* page = OpenOn<TinyPlanet>(*editor, QStringLiteral("TinyPlanet"), editor->ShownFile());
        EXPECT_NE(page, nullptr);
        if (page) {
            // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used
            // in a method that returns a pointer.
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsSetUp(); }, 10000));
        }
        return page;
    }
    // A page on its own, at full size: the editor would first bring a large
    // picture within its editing limit.
    static std::unique_ptr<TinyPlanet> Standalone(const QImage& picture, QSize area = {})
    {
        auto page = std::make_unique<TinyPlanet>();
        page->SourceImageFile = WritePicture(picture, QStringLiteral("Temp/planet-source.png"));
        // Without an editor the test supplies the pipe itself; SaveOf reads the saved picture back
        // out of it.
        page->DestinationPipe = IO::Pipe<IO::WFile>(QStringLiteral("tiny planet test pipe"));
        // An empty area leaves the page its own layout. A given one is fixed before the page is
        // shown and prepared, so that the first fit is already made to it.
        if (!area.isEmpty())
            page->SwpAreaGrid->setFixedSize(area);
        page->resize(900, 1100);
        page->show();
        EXPECT_TRUE(Quorbel::Testing::Settle(page->PrepearObjects()).IsCompletedSuccessfully());
        return page;
    }
    // Saves and reads the result from the page's pipe. If nothing was put there it returns a null
    // image, so a comparison with a real planet or size fails instead of reading from an empty
    // pipe.
    static QImage SaveOf(TinyPlanet& page)
    {
        const auto saved = Quorbel::Testing::Settle(page.Save());
        EXPECT_TRUE(saved.IsCompletedSuccessfully() && saved.Value());
        return page.DestinationPipe && !page.DestinationPipe->IsEmpty() ? ReadPicture(page.DestinationPipe->Read())
                                                                         : QImage();
    }
};

TEST(TinyPlanetSlider, EachParameterHasItsOwnScaleOnTheSlider)
{
    struct Row {
        Parameter parameter;
        double slider;
        double value;
    };
    // Zoom runs backwards, 100 - 80 = 20, rotation spreads 360 degrees over 100 steps, 25 * 3.6 =
    // 90, and shift and blur are taken as they are. Each row is checked in both directions, so the
    // two conversions must undo each other.
    const Row rows[] = {
        {Parameter::Zoom, 80, 20},    {Parameter::Zoom, 50, 50},     {Parameter::Rotation, 25, 90},
        {Parameter::Rotation, 50, 180}, {Parameter::Shift, 30, 30}, {Parameter::Blur, 70, 70},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(TinyPlanet::ParameterFromSlider(row.parameter, row.slider), row.value) << row.slider;
        EXPECT_DOUBLE_EQ(TinyPlanet::SliderFromParameter(row.parameter, row.value), row.slider) << row.value;
    }
}

TEST_F(TinyPlanetTest, TheSliderSetsTheChosenParameterAndSwitchingMovesOnlyTheSlider)
{
    TinyPlanet* page = Open(Pattern(160, 80));
    ASSERT_TRUE(page && page->IsSetUp());
    Platform::Slider* slider = page->sliderContol->PropsSlider;
    EXPECT_TRUE(page->ZoomBtn->isChecked());
    // Zoom 50 sits at slider 50 because the reversed scale meets itself in the middle.
    EXPECT_EQ(slider->Value(), 50);
    EXPECT_EQ(page->sliderContol->PropsText->text(), QStringLiteral("Zoom"));
    // The first drawing has to be over, or the pending check after the slider moves would pass
    // without the slider having caused anything.
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsRenderPending(); }));

    slider->SetValue(80);
    EXPECT_EQ(page->ZoomValue(), 20);
    EXPECT_TRUE(page->IsRenderPending());
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsRenderPending(); }));

    // The default rotation of 180 is 180 / 3.6 = 50 on the slider. The slider therefore jumps from
    // 80 to 50, and that jump must not be taken for a new value of either parameter.
    page->RotationBtn->click();
    EXPECT_EQ(page->Shown(), Parameter::Rotation);
    EXPECT_EQ(slider->Value(), 50);
    EXPECT_EQ(page->sliderContol->PropsText->text(), QStringLiteral("Rotation"));
    EXPECT_EQ(page->ZoomValue(), 20);
    EXPECT_EQ(page->RotationValue(), 180);
    EXPECT_FALSE(page->IsRenderPending()) << "switching draws nothing";
    slider->SetValue(25);
    EXPECT_EQ(page->RotationValue(), 90);
    // Back to zoom: the kept value 20 returns the slider to 100 - 20 = 80, while the rotation
    // stays at the 90 just set.
    page->ZoomBtn->click();
    EXPECT_EQ(slider->Value(), 80);
    EXPECT_EQ(page->RotationValue(), 90);
    EXPECT_EQ(page->ShiftValue(), 50);
    EXPECT_EQ(page->BlurValue(), 50);

    // What the preview shows is the planet of the values set.
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsRenderPending(); }));
    EXPECT_EQ(page->SwapChain->CurrentFrame().convertToFormat(QImage::Format_ARGB32),
              Planet(Pattern(160, 80), 20, 90, 50, 50));
}

// In a language other than English the four buttons and the slider's title
// name the parameters in that language.
TEST_F(TinyPlanetTest, TheParametersAreNamedInThePagesLanguage)
{
    const Quorbel::Testing::LanguageScope scope;
    // The language is set before the page is built, so that its buttons are given their texts in
    // it.
    AppResources::SetCulture(QStringLiteral("ru"));
    const auto page = Standalone(Pattern(60, 40));
    struct Row {
        // A pointer to member, so the table can name a button before it is applied to the page at
        // hand.
        QRadioButton* TinyPlanet::*button;
        const char* key;
        const char* english;
    };
    const Row rows[] = {{&TinyPlanet::ZoomBtn, "effect_param_zoom", "Zoom"},
                        {&TinyPlanet::RotationBtn, "effect_param_rotation", "Rotation"},
                        {&TinyPlanet::ShiftBtn, "effect_param_shift", "Shift"},
                        {&TinyPlanet::BlurBtn, "effect_param_blur", "Blur"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const std::string word = AppResources::GetString(QString::fromLatin1(row.key)).value_or(QString()).toStdString();
        EXPECT_NE(word, row.english);
        QRadioButton* button = page.get()->*(row.button);
        EXPECT_EQ(button->text().toStdString(), word);
        // The slider's title follows the chosen parameter, so each button has to be clicked before
        // the title is compared.
        button->click();
        EXPECT_EQ(page->sliderContol->PropsText->text().toStdString(), word);
    }
}

TEST_F(TinyPlanetTest, ThePreviewSquareFitsTheAreaAndAResizeUndoesThePinch)
{
    // The square's side is the height, 2000, and has to fit the shorter side of the area: 600 /
    // 2000 = 0.3. The picture's own width of 400 plays no part.
    auto page = Standalone(Pattern(400, 2000), QSize(600, 800));
    ASSERT_TRUE(page->IsSetUp());
    EXPECT_DOUBLE_EQ(page->PreviewScale(), 0.3);
    EXPECT_DOUBLE_EQ(page->PreviewSide(), 600);
    EXPECT_EQ(page->swpParentGrid->size(), QSize(600, 600));

    // Two fingers spread: the preview grows and its holder with it.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QWidget* grid = page->swpParentGrid;
    // Each of these statements sends one touch event when its temporary sequence ends. The fingers
    // start 100 apart.
    QTest::touchEvent(grid, device.get()).press(0, {200, 300}).press(1, {300, 300});
    QTest::touchEvent(grid, device.get()).move(0, {150, 300}).move(1, {300, 300});
    // The distance grew from 100 to 150, so the scale is 1.5 and the holder's width 600 * 1.5 =
    // 900.
    EXPECT_NEAR(page->SwapChainParentGridTransform.ScaleX, 1.5, 1e-9);
    EXPECT_EQ(page->swpParentGrid->width(), 900);
    QTest::touchEvent(grid, device.get()).release(0, {150, 300}).release(1, {300, 300});

    page->SwpAreaGrid->setFixedSize(500, 800);
    // Lets the resize reach the page. The new fit is 500 / 2000 = 0.25, and scale and translation
    // start over from 1 and 0.
    QApplication::processEvents();
    EXPECT_EQ(page->SwapChainParentGridTransform.ScaleX, 1);
    EXPECT_EQ(page->SwapChainParentGridTransform.TranslateX, 0);
    EXPECT_DOUBLE_EQ(page->PreviewScale(), 0.25);
    EXPECT_EQ(page->swpParentGrid->size(), QSize(500, 500));
}

TEST_F(TinyPlanetTest, DoneAtOnceGivesTheDefaultPlanetAtTheHeightSquared)
{
    auto small = Standalone(Pattern(240, 120));
    ASSERT_TRUE(small->IsSetUp());
    // No control was touched, so these are the page's starting values: zoom 50, rotation 180, blur
    // 50, shift 50.
    EXPECT_EQ(SaveOf(*small), Planet(Pattern(240, 120), 50, 180, 50, 50));

    struct Row {
        QSize picture;
        QSize result;
    };
    // One wide and one tall picture. The tall one gives a square wider than its source, 3000
    // against 2000, which shows that the height is used and not the shorter side.
    for (const Row& row : {Row{{4000, 2000}, {2000, 2000}}, Row{{2000, 3000}, {3000, 3000}}}) {
        auto page = Standalone(Pattern(row.picture.width(), row.picture.height()));
        ASSERT_TRUE(page->IsSetUp());
        EXPECT_EQ(SaveOf(*page).size(), row.result) << row.picture.width() << "x" << row.picture.height();
    }
}

TEST_F(TinyPlanetTest, DoneThroughTheEditorAndCloseWritingNothing)
{
    TinyPlanet* page = Open(Pattern(160, 80));
    ASSERT_TRUE(page && page->IsSetUp());
    page->done->click();
    // The history now holds two pictures, the opened one and the planet.
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr && Quorbel::Testing::EditorHolds(2); }, 10000));
    EXPECT_EQ(ReadPicture(EditorPage()->LastImageFile().back()).size(), QSize(80, 80));

    // With a step to redo, a changed planet discarded.
    Editor* editor = EditorPage();
    // Undo leaves a step to redo; if Close added anything to the history, that step would be lost.
    Quorbel::Testing::Settle(editor->UndoEditorButton_OnClick());
    ASSERT_TRUE(editor->RedoEditorButton->isEnabled());
    const IO::WFile shown = editor->ShownFile();
    // On a copy, as the effect page opens it: handing the copy back would be a new step.
    auto* again = OpenOn<TinyPlanet>(*editor, QStringLiteral("TinyPlanet"),
                                     WritePicture(ReadPicture(shown), QStringLiteral("Temp/planet-copy.png")));
    ASSERT_TRUE(again && PumpShellUntil([&] { return again->IsSetUp(); }, 10000));
    // Moves the zoom off its starting 50, so that Close has a change to ask about.
    again->sliderContol->PropsSlider->SetValue(70);
    again->EditorClose->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
    // One question, answered with discarding; the editor returns with its redo step and the same
    // file.
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(EditorPage()->RedoEditorButton->isEnabled());
    EXPECT_EQ(EditorPage()->ShownFile(), shown);
}

TEST_F(TinyPlanetTest, AnUndecodableSourceIsReportedAndTheEditorKeepsItsPicture)
{
    Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(Pattern(160, 80), QStringLiteral("Photos/p.png")));
    ASSERT_NE(editor, nullptr);
    // Nothing is clicked after this: the page has to report the error and give way to the editor
    // by itself.
    editor->OpenComponent(
        QStringLiteral("TinyPlanet"),
        {{QStringLiteral("SourceImageFile"),
          EditorComponent::FileToParameter(Quorbel::Testing::WriteNotAPicture(QStringLiteral("not-a-planet.png")))}});
    // Waits for the error as well as the editor, because an editor page alone would not show that
    // the source had been tried.
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty() && EditorPage() != nullptr; }, 5000));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Quorbel::Testing::EditorHolds(1));
}

} // namespace
} // namespace Quorbel::Editor::Testing
