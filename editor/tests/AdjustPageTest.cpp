/*
 * Drives the adjust page through its own widgets and compares what it draws and saves, pixel by
 * pixel, with a tone adjustment computed directly. A test opens the page from an editor button or
 * by navigating with a source, a pipe name and parameters, then waits until the page is ready and
 * has its first history step. Option clicks add history steps, slider taps change the values of
 * the current one, and Done sends the result through the destination pipe to the editor or to a
 * pipe the test reads itself. Tools opened from the page answer through the page's own named pipe.
 * That pipe and the error hooks are static, so the fixture clears them after a test.
 */
#include "editor/core/Editor.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/SideBanners.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "editor/toolpages/adjust/AdjustPage.h"
#include "editor/toolpages/adjust/AdjustTones.h"
#include "editor/toolpages/curves/CurvePage.h"

#include "controls/popups/ConfirmActionPopup.h"
#include "controls/sliders/SliderControl.h"
#include "core/files/TempStream.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/ToneAdjustment.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/tests/window/LanguageScope.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace Quorbel::Editor {
namespace {

using Testing::PumpShellUntil;

using Testing::SamplePicture;
using Testing::WriteTestPicture;

// Fixes the pixel format, since QImage treats pictures of different formats as unequal even when
// their colours match. A file that cannot be loaded gives a null image, which fails a comparison
// with a real picture.
QImage Read(const IO::WFile& file) { return QImage(file.FileFullPath()).convertToFormat(QImage::Format_ARGB32); }

// The premultiplied step belongs to the expected value: the tests compare exactly, and for pixels
// that are not opaque the conversion there and back can round a channel.
QImage Expected(const QImage& source, const LumetraC::ToneSettings& tones)
{
    return LumetraC::ToneAdjustment::Apply(source.convertToFormat(QImage::Format_ARGB32_Premultiplied), tones)
        .convertToFormat(QImage::Format_ARGB32);
}

// Stands in for the tilt-shift tool: Done hands back the picture it was given,
// turned upside down, so that its result is known.
class TiltShiftStandIn final : public EditorComponent {
public:
    // Starts as unchanged. Save below does not look at the flag, so Done gives a result without
    // any edit.
    TiltShiftStandIn() { isChange = false; }
    static inline IO::WFile Received;
    // Flips top to bottom and leaves left and right alone: in a picture 20 high, row 0 becomes row
    // 19. It awaits nothing, so once started it runs to its end in one go.
    QCoro::Task<bool> Save() override
    {
        Received = SourceImageFile;
        QImage picture = Read(SourceImageFile).mirrored(false, true);
        IO::WFile out = IO::TempStream::GenerateTempFile();
        // QImage::save does not create directories, so the folder of the temporary file has to
        // exist first.
        QDir().mkpath(QFileInfo(out.FileFullPath()).absolutePath());
        // PNG keeps pixels exactly, which lets the test compare the returned picture for equality.
        picture.save(out.FileFullPath(), "PNG");
        // The pipe carries a file, not pixels, so the picture must be on disk before the reader is
        // told of it.
        DestinationPipe->Write(out);
        co_return true;
    }
};

// Adds the adjust, curves and tilt-shift pages to the tool page fixture. The helpers return the
// page currently in the frame; a pointer taken before a navigation must be fetched again
// afterwards.
class AdjustPageTest : public Testing::ToolPageTest {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the hooks set below are installed and
        // removed while the base is still in place.
        ToolPageTest::SetUp();
        Platform::PageRegistry::Register<AdjustPage>("AdjustPage");
        Platform::PageRegistry::Register<CurvePage>("CurvePage");
        Platform::PageRegistry::Register<TiltShiftStandIn>("TiltShift");
        // The static hook captures the fixture and would outlive it. TearDown must reset it, or a
        // later error would write into a destroyed list.
        AdjustPage::ShowError = [this](QString m) { errors.push_back(m); };
        CurvePage::ShowError = [this](QString m) { errors.push_back(m); };
    }
    void TearDown() override
    {
        AdjustPage::ShowError = nullptr;
        CurvePage::ShowError = nullptr;
        // Pipes made with the same name share their content. A test that stops between a tool's
        // answer and its pickup would otherwise leave a picture for the next page that opens.
        IO::Pipe<IO::WFile>(AdjustPage::PipeName).Clear();
        ToolPageTest::TearDown();
    }

    // Gives null while the frame shows another page, which is why the waits test it before asking
    // anything of it.
    AdjustPage* Adjust() { return qobject_cast<AdjustPage*>(Frame().Content()); }
    CurvePage* Curves() { return qobject_cast<CurvePage*>(Frame().Content()); }

    // The adjust page opened by one of the editor's category buttons, set up.
    AdjustPage* OpenFrom(Editor& editor, const char* button)
    {
        auto* open = editor.findChild<QPushButton*>(QString::fromLatin1(button));
        // The ASSERT macros return without a value and cannot be used in a function that returns
        // one. So the failure is recorded here and a null result lets the caller stop with its own
        // ASSERT_NE.
        EXPECT_NE(open, nullptr) << button;
        if (!open)
            return nullptr;
        open->click();
        return WaitForAdjust();
    }
    // The editor on a new picture, and the adjust page from one of its buttons.
    AdjustPage* OpenOn(const IO::WFile& picture, const char* button)
    {
        Editor* editor = Testing::OpenEditorWith(picture);
        return editor ? OpenFrom(*editor, button) : nullptr;
    }
    // Being ready is not enough: the tests go on to read the current values and index the history,
    // so the opening step must be there too. On a timeout the failure is recorded and whatever
    // page is shown is returned, which can be null.
    AdjustPage* WaitForAdjust()
    {
        EXPECT_TRUE(PumpShellUntil(
            [&] { return Adjust() && Adjust()->IsReady() && !Adjust()->Undo_RedoList.empty(); }));
        return Adjust();
    }
    // Selects an option as a click does and lets its handler finish.
    void Select(QRadioButton* option)
    {
        option->click();
        Testing::PumpShell(20);
    }
    // A click on the slider's track at value v: one complete change, drawn
    // at the next frame.
    static void Tap(Controls::SliderControl* slider, double v)
    {
        // The value is on the slider's scale, not the stored one: 40 on the brightness slider is
        // stored as 0.4.
        slider->PropsSlider->SetValue(v);
        Testing::PumpShell(40);
    }
    // Uses the same format as Read and Expected, so a drawn frame, a saved file and a computed
    // picture can be compared directly.
    QImage Shown(AdjustPage& page) { return page.SwapChain->CurrentFrame().convertToFormat(QImage::Format_ARGB32); }
    // Searches from the window down, so a popup is found even when it is not a child of the page.
    QList<ConfirmActionPopup*> Popups() { return app.app->Window()->findChildren<ConfirmActionPopup*>(); }
};

// Checks the conversion between slider positions and stored values without a page, in both
// directions.
TEST(AdjustTonesTest, EachSliderTagStoresItsValueScaledAndShowsItBack)
{
    struct Case {
        const char* tag;
        double v;
        // A pointer to member, so that one loop can read, and later reset, a different field for
        // each row.
        float LumetraC::ToneSettings::*value;
        float stored;
    };
    using T = LumetraC::ToneSettings;
    // Three scales appear here. Most tone tags are divided by 100, as 25 becomes 0.25. Saturation
    // is also moved up by 1, so -100, 0 and 100 become 0, 1 and 2, with 1 as the neutral value.
    // Hue, sharpen, blur, vignette and colorized are stored as they are.
    const Case cases[] = {
        {"brightness", 25, &T::BrightnessValue, 0.25f},  {"contrast", -40, &T::ContrastValue, -0.4f},
        {"highlighte", 70, &T::HighlightValue, 0.7f},    {"shadows", -100, &T::ShadowValue, -1.f},
        {"saturation", 0, &T::SaturationValue, 1.f},     {"saturation", -100, &T::SaturationValue, 0.f},
        {"saturation", 100, &T::SaturationValue, 2.f},   {"hue", 200, &T::HueValue, 200.f},
        {"temperature", 30, &T::TemperatureValue, 0.3f}, {"tint", -20, &T::TintValue, -0.2f},
        {"sharpen", 55, &T::SharpenValue, 55.f},         {"blur", 12, &T::BlurValue, 12.f},
        {"vignette", 80, &T::VignetteValue, 80.f},       {"colorized", 120, &T::ColorizeValue, 120.f},
    };
    for (const Case& c : cases) {
        T tones;
        ASSERT_TRUE(AdjustTones::Store(tones, QString::fromLatin1(c.tag), c.v)) << c.tag;
        EXPECT_FLOAT_EQ(tones.*(c.value), c.stored) << c.tag << " " << c.v;
        // The way back needs a tolerance: -0.4 has no exact float form, so multiplying by 100
        // again does not give exactly -40.
        EXPECT_NEAR(AdjustTones::Shown(tones, QString::fromLatin1(c.tag)), c.v, 1e-4) << c.tag;
        T others = tones;
        // Puts the tested field back to its default, taken from a fresh object because the neutral
        // value is not 0 for every field. If the rest is then neutral, Store changed nothing else.
        others.*(c.value) = T{}.*(c.value);
        EXPECT_TRUE(others.IsNeutral()) << c.tag << " touched another value";
    }
    T tones;
    // A refused tag must also leave the settings alone; the neutral check after both calls covers
    // that.
    EXPECT_FALSE(AdjustTones::Store(tones, QStringLiteral("Brightness"), 50)) << "tags compare exactly";
    EXPECT_FALSE(AdjustTones::Store(tones, QStringLiteral("gray"), 50)) << "black and white has no slider";
    EXPECT_TRUE(tones.IsNeutral());
    // Colorize starts off (-1) and its slider shows that as its minimum 0.
    EXPECT_EQ(AdjustTones::Initial({}, {}).ColorizeValue, -1.f);
    EXPECT_EQ(AdjustTones::Shown(AdjustTones::Initial({}, {}), QStringLiteral("colorized")), 0);
}

// Opens the page from three editor buttons in turn and closes it unchanged, then makes one real
// change to follow it through a refused close and a Done.
TEST_F(AdjustPageTest, EachCategoryButtonOpensItsPanelAndDoneAddsTheAdjustedPicture)
{
    const QImage source = SamplePicture(40, 30);
    IO::WFile a = WriteTestPicture(source, QStringLiteral("adjust.png"));
    // The origin is set so that the end of the test can see whether it travels with the adjusted
    // picture.
    a.OriginSources = QStringLiteral("photo-5");
    struct Case {
        const char* button;
        QRadioButton* AdjustPage::*option;
        QWidget* AdjustPage::*pannel;
    };
    // Each row ties an editor button to the option that should be checked and the panel that
    // should be visible when the page opens.
    const Case cases[] = {{"ColorButton", &AdjustPage::SaturationBtn, &AdjustPage::ColorPannel},
                          {"LightButton", &AdjustPage::BrightnessBtn, &AdjustPage::LightnessPannel},
                          {"StructureButton", &AdjustPage::BlurBtn, &AdjustPage::StructurePannel}};
    Editor* editor = Testing::OpenEditorWith(a);
    ASSERT_NE(editor, nullptr);
    for (const Case& c : cases) {
        AdjustPage* page = OpenFrom(*editor, c.button);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE((page->*(c.option))->isChecked()) << c.button;
        EXPECT_TRUE((page->*(c.pannel))->isVisibleTo(page)) << c.button;
        // A fresh history holds just the opening state at index 0, so there is nothing to undo.
        EXPECT_EQ(page->Undo_RedoList.size(), 1u);
        EXPECT_FALSE(page->UndoEditorButton->isEnabled());
        EXPECT_EQ(Shown(*page), source) << "neutral values show the picture as it is";
        // Close without a change leaves at once and writes nothing.
        page->editor_close->click();
        ASSERT_TRUE(PumpShellUntil([&] { return Testing::ShownEditor() != nullptr; })) << c.button;
        EXPECT_EQ(questions, 0);
        // Fetched again because the loop navigates away and back, and the next round needs the
        // editor that is shown now.
        editor = Testing::ShownEditor();
        EXPECT_EQ(editor->LastImageFile().size(), 1u);
    }

    AdjustPage* page = OpenFrom(*editor, "LightButton");
    ASSERT_NE(page, nullptr);
    Tap(page->slider, 40);
    EXPECT_FLOAT_EQ(page->brushInfo()->BrightnessValue, 0.4f);
    EXPECT_TRUE(page->IsChange());
    // After a change Close asks; refused, the page stays.
    EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
        ++questions;
        co_return false;
    };
    page->editor_close->click();
    // The question is answered in a coroutine, so the event loop gets time to act on the refusal
    // before the page is checked.
    Testing::PumpShell();
    EXPECT_EQ(questions, 1);
    // An assertion rather than an expectation, because the next step uses this pointer again.
    ASSERT_EQ(Adjust(), page);

    page->done->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::EditorHolds(2); }));
    editor = Testing::ShownEditor();
    // Index 0 is the picture the editor was opened with; the result of Done is appended after it.
    const IO::WFile result = editor->LastImageFile()[1];
    EXPECT_EQ(result.OriginSources, "photo-5");
    // Starts from the values the page itself starts from, then sets the one that was changed, so
    // any other difference shows up in the pixels.
    LumetraC::ToneSettings tones = AdjustTones::Initial({}, {});
    tones.BrightnessValue = 0.4f;
    EXPECT_EQ(Read(result), Expected(source, tones));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AdjustPageTest, ALargePictureIsPreviewedAtTheSizeShownAndSavedWhole)
{
    const QImage source = SamplePicture(2400, 1800);
    const IO::WFile a = WriteTestPicture(source, QStringLiteral("large.png"));
    // The test reads this pipe itself, so no editor is needed to receive the result.
    const IO::Pipe<IO::WFile> out(QStringLiteral("adjust large pipe"));
    Navigate(QStringLiteral("AdjustPage"), a, out.Name(), {{"Category", 1}});
    AdjustPage* page = WaitForAdjust();
    ASSERT_NE(page, nullptr);
    const QSize preview = page->PreviewPixelSize();
    EXPECT_LT(preview.width(), 2400);
    // The preview is counted in device pixels. With a grid 600 wide and a ratio of 1.5 it may be
    // 900 wide, plus 1 for rounding.
    EXPECT_LE(preview.width(), page->SwpAreaGrid->width() * page->devicePixelRatioF() + 1);
    // Width and height are rounded to whole pixels separately, so the ratio of 4 to 3 is met only
    // approximately.
    EXPECT_NEAR(double(preview.width()) / preview.height(), 2400.0 / 1800, 0.01);
    EXPECT_EQ(page->SwapChain->FramePixelSize(), preview);
    Tap(page->slider, -30);
    page->done->click();
    // Done adjusts and saves 2400 by 1800 pixels, over four million, so this wait gets a longer
    // limit.
    ASSERT_TRUE(PumpShellUntil([&] { return out.Any(); }, 10000));
    LumetraC::ToneSettings tones = AdjustTones::Initial({}, {});
    tones.BrightnessValue = -0.3f;
    // Comparing at full size shows that the adjustment ran on the source, not on the smaller
    // preview.
    EXPECT_EQ(Read(out.Read()), Expected(source, tones));
}

TEST_F(AdjustPageTest, OpeningValuesOptionsAndTheirSliders)
{
    const IO::WFile a = WriteTestPicture(SamplePicture(20, 20), QStringLiteral("values.png"));
    // Only "Brightness" given: contrast counts as 0 and the page still sets up.
    Navigate(QStringLiteral("AdjustPage"), a, QStringLiteral("adjust test pipe"),
             {{"Category", 1}, {"DefoultParams", QVariantMap{{"Brightness", 25.0}}}});
    AdjustPage* page = WaitForAdjust();
    ASSERT_NE(page, nullptr);
    // Opening values arrive on the slider's scale, so the 25 given above is stored as 0.25 and
    // shown as 25 again.
    EXPECT_FLOAT_EQ(page->brushInfo()->BrightnessValue, 0.25f);
    EXPECT_FLOAT_EQ(page->brushInfo()->ContrastValue, 0.f);
    EXPECT_TRUE(page->BrightnessBtn->isChecked());
    EXPECT_NEAR(page->slider->PropsSlider->Value(), 25, 1e-4);
    EXPECT_TRUE(page->slider->isVisibleTo(page));
    // The second slider is for an option with two values; brightness has one.
    EXPECT_FALSE(page->slider_1->isVisibleTo(page));

    page->ColorButton->click();
    Testing::PumpShell(20);
    ASSERT_TRUE(page->SaturationBtn->isChecked());
    // Shows 0 although the stored value is 1: the slider position is the distance from neutral, in
    // hundredths.
    EXPECT_EQ(page->slider->PropsSlider->Value(), 0);
    Tap(page->slider, -100);
    EXPECT_FLOAT_EQ(page->brushInfo()->SaturationValue, 0.f);
    Tap(page->slider, 100);
    EXPECT_FLOAT_EQ(page->brushInfo()->SaturationValue, 2.f);

    // Temperature uses both sliders. The second one sets the tint, so 50 there is stored as 0.5,
    // and choosing Hue hides it again.
    Select(page->TemperatureBtn);
    EXPECT_TRUE(page->slider->isVisibleTo(page));
    EXPECT_TRUE(page->slider_1->isVisibleTo(page));
    Tap(page->slider_1, 50);
    EXPECT_FLOAT_EQ(page->brushInfo()->TintValue, 0.5f);
    Select(page->HueBtn);
    EXPECT_FALSE(page->slider_1->isVisibleTo(page));
}

// In a language other than English every option's slider is titled in that
// language, in the word the table has for it.
TEST_F(AdjustPageTest, EachSliderIsTitledInThePagesLanguage)
{
    const Quorbel::Testing::LanguageScope scope;
    AppResources::SetCulture(QStringLiteral("ru"));
    const IO::WFile a = WriteTestPicture(SamplePicture(20, 20), QStringLiteral("titles.png"));
    Navigate(QStringLiteral("AdjustPage"), a, QStringLiteral("adjust test pipe"), {{"Category", 2}});
    AdjustPage* page = WaitForAdjust();
    ASSERT_NE(page, nullptr);
    struct Case {
        QRadioButton* AdjustPage::*option;
        const char* key;
        const char* english;
    };
    // The rows reach across several panels without changing category between them.
    // QAbstractButton::click works on a button that is not visible, as long as it is enabled.
    const Case cases[] = {{&AdjustPage::SharpenBtn, "effect_convolution_sharpen", "Sharpen"},
                          {&AdjustPage::VignetteBtn, "effect_vignette", "Vignette"},
                          {&AdjustPage::BlurBtn, "effect_param_blur", "Blur"},
                          {&AdjustPage::colorizeBtn, "effect_param_amount", "Amount"},
                          {&AdjustPage::HueBtn, "hue", "Hue"},
                          {&AdjustPage::SaturationBtn, "saturation", "Saturation"},
                          {&AdjustPage::ShadowsBtn, "effect_shadows", "Shadows"},
                          {&AdjustPage::BrightnessBtn, "brightness", "Brightness"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Select(page->*(c.option));
        // Without this, a click that did not take effect would compare the title left by the row
        // before.
        ASSERT_TRUE((page->*(c.option))->isChecked());
        const std::string title = page->slider->PropsText->text().toStdString();
        EXPECT_EQ(title, AppResources::GetString(QString::fromLatin1(c.key)).value_or(QString()).toStdString());
        // The comparison above would also hold if the table fell back to English, so the title
        // must differ from the English word as well.
        EXPECT_NE(title, c.english);
    }
}

// Leaving black and white raises a question. The test answers it once and checks that later option
// changes are not held up again.
TEST_F(AdjustPageTest, BlackAndWhiteAsksOnceWhetherItStays)
{
    const QImage source = SamplePicture(16, 16);
    const IO::WFile a = WriteTestPicture(source, QStringLiteral("bw.png"));
    Navigate(QStringLiteral("AdjustPage"), a, QStringLiteral("adjust test pipe"));
    AdjustPage* page = WaitForAdjust();
    ASSERT_NE(page, nullptr);
    Select(page->bwBtn);
    EXPECT_FLOAT_EQ(page->brushInfo()->GrayValue, 1.f);
    EXPECT_FALSE(page->slider->isVisibleTo(page));
    EXPECT_TRUE(page->IsGray());
    // Waits for the picture rather than the value: the settings change with the click, the frame
    // follows later.
    ASSERT_TRUE(PumpShellUntil([&] { return Shown(*page) != source; })) << "black and white is drawn at once";

    // Clicked directly, not through Select, because the change of option cannot finish until the
    // popup is answered.
    page->HueBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Popups().size() == 1; }));
    // The button may already look checked. What must not have happened is both together: Hue
    // checked and the slider titled for it.
    EXPECT_FALSE(page->HueBtn->isChecked() && page->slider->PropsText->text() == "Hue")
        << "the option waits for the answer";
    Popups()[0]->btnConfirm->click(); // "No": black and white goes
    // The slider title changes once the answer has been acted on, so it serves as the sign that
    // the values can be read.
    ASSERT_TRUE(PumpShellUntil([&] { return page->slider->PropsText->text() == QStringLiteral("Hue"); }));
    EXPECT_FLOAT_EQ(page->brushInfo()->GrayValue, 0.f);
    EXPECT_EQ(Shown(*page), source);
    EXPECT_FALSE(page->IsGray());

    Select(page->TemperatureBtn);
    // An answered popup can still be found while it closes. Waiting out that time makes sure that
    // anything found here is a new question.
    Testing::PumpShell(Testing::PopupCloseMs);
    EXPECT_TRUE(Popups().isEmpty()) << "asked once only";
}

// Walks through one history: three steps, two undos, an edit in the middle, a new branch, a
// category change and a reset.
TEST_F(AdjustPageTest, HistoryDropsTheStepsAfterAnUndoAndASliderEditsTheCurrentStep)
{
    const IO::WFile a = WriteTestPicture(SamplePicture(16, 12), QStringLiteral("history.png"));
    Navigate(QStringLiteral("AdjustPage"), a, QStringLiteral("adjust test pipe"), {{"Category", 1}});
    AdjustPage* page = WaitForAdjust();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Undo_RedoList.size(), 1u);
    EXPECT_FALSE(page->RefreshButton->isEnabled()) << "nothing to reset on the picture as it came";
    Select(page->ShadowsBtn); // A
    Tap(page->slider, 30);
    EXPECT_TRUE(page->RefreshButton->isEnabled());
    Select(page->HighlightBtn); // B
    Tap(page->slider, 40);
    Select(page->ContrastBtn); // C
    Tap(page->slider, 50);
    // The opening state and A, B and C make four steps, with the last at index 3. Choosing an
    // option adds a step; the slider move after it changes that step and adds none.
    ASSERT_EQ(page->Undo_RedoList.size(), 4u);
    EXPECT_EQ(page->selecteIndex, 3);
    EXPECT_TRUE(page->UndoEditorButton->isEnabled());
    EXPECT_FALSE(page->RedoEditorButton->isEnabled());

    page->UndoEditorButton->click();
    Testing::PumpShell(20);
    page->UndoEditorButton->click();
    Testing::PumpShell(20);
    // Two undos lead from index 3 over 2 to 1, which is step A.
    EXPECT_EQ(page->selecteIndex, 1);
    EXPECT_TRUE(page->ShadowsBtn->isChecked());
    EXPECT_FLOAT_EQ(page->brushInfo()->ShadowValue, 0.3f);
    // A was recorded before the highlights were touched, so going back to it also takes their
    // value back to 0.
    EXPECT_FLOAT_EQ(page->brushInfo()->HighlightValue, 0.f);
    EXPECT_NEAR(page->slider->PropsSlider->Value(), 30, 1e-4);
    EXPECT_TRUE(page->RedoEditorButton->isEnabled());
    EXPECT_FALSE(page->isUndoOrRedoChacked);

    // A slider move now edits step A; B and C keep their values.
    Tap(page->slider, 60);
    EXPECT_FLOAT_EQ(page->Undo_RedoList[1].brushInfo->ShadowValue, 0.6f);
    // B was made with its own copy of the values when shadows stood at 0.3. Editing A to 0.6 must
    // therefore not flow into it.
    EXPECT_FLOAT_EQ(page->Undo_RedoList[2].brushInfo->ShadowValue, 0.3f);
    EXPECT_FLOAT_EQ(page->Undo_RedoList[3].brushInfo->ContrastValue, 0.5f);
    EXPECT_FLOAT_EQ(page->Undo_RedoList[3].brushInfo->ShadowValue, 0.3f);

    Select(page->BrightnessBtn); // D drops B and C
    // From index 1, the steps at 2 and 3 are dropped and the new one is appended, leaving the
    // opening state, A and D.
    ASSERT_EQ(page->Undo_RedoList.size(), 3u);
    EXPECT_EQ(page->selecteIndex, 2);
    EXPECT_EQ(page->Undo_RedoList[1].Rbtn, page->ShadowsBtn);
    EXPECT_EQ(page->Undo_RedoList[2].Rbtn, page->BrightnessBtn);
    EXPECT_FALSE(page->RedoEditorButton->isEnabled());

    // A category change keeps one step; Reset keeps the first one.
    page->structureButton->click();
    Testing::PumpShell(20);
    EXPECT_EQ(page->Undo_RedoList.size(), 1u);
    EXPECT_EQ(page->selecteIndex, 0);
    EXPECT_TRUE(page->BlurBtn->isChecked());
    Select(page->SharpenBtn);
    Tap(page->slider, 70);
    Select(page->VignetteBtn);
    ASSERT_EQ(page->Undo_RedoList.size(), 3u);
    // This is a pointer, so the later comparison tests identity: Reset must keep the very first
    // step, not replace it with another of equal values.
    const auto first = page->Undo_RedoList.front().brushInfo;
    page->RefreshButton->click();
    Testing::PumpShell(20);
    ASSERT_EQ(page->Undo_RedoList.size(), 1u);
    EXPECT_EQ(page->Undo_RedoList.front().brushInfo, first);
    EXPECT_TRUE(page->brushInfo()->IsNeutral());
    EXPECT_FALSE(page->UndoEditorButton->isEnabled());
    EXPECT_FALSE(page->RedoEditorButton->isEnabled());
    EXPECT_FALSE(page->RefreshButton->isEnabled());
    EXPECT_FALSE(page->IsChange());
}

// Follows a picture from the adjust page into curves and back, and then resets to the picture
// first opened.
TEST_F(AdjustPageTest, CurvesRoundTripCarriesOnFromTheCurvesResult)
{
    const QImage source = SamplePicture(48, 32);
    IO::WFile a = WriteTestPicture(source, QStringLiteral("round.png"));
    a.OriginSources = QStringLiteral("photo-8");
    AdjustPage* page = OpenOn(a, "StructureButton");
    ASSERT_NE(page, nullptr);
    Select(page->SharpenBtn);
    Tap(page->slider, 60);
    Select(page->CurvesBtn);
    ASSERT_TRUE(PumpShellUntil([&] { return Curves() && Curves()->IsReady(); }));
    CurvePage* curves = Curves();
    // Curves answers to the adjust page's own pipe, not to the editor's, so its result returns
    // here first.
    EXPECT_EQ(curves->DestinationPipe->Name(), AdjustPage::PipeName);
    EXPECT_EQ(curves->SourceImageFile.OriginSources, "photo-8");
    LumetraC::ToneSettings sharpened = AdjustTones::Initial({}, {});
    sharpened.SharpenValue = 60;
    // The adjustment is already applied to the file handed over. This is why the sharpen value
    // must start again from 0 on return, or it would be applied twice.
    EXPECT_EQ(Read(curves->SourceImageFile), Expected(source, sharpened)) << "curves work on the adjusted picture";

    // A point tapped below the straight line in the middle of the grid darkens
    // the mid tones.
    const QSizeF area = curves->CurveSettings->size();
    // The point lies midway across the grid at a fifth of its height, where the straight line
    // stands at half. With an area of 400 by 322 and a size of 7.6 by 250, left is 7 + 43 = 50 and
    // x is 50 + 300 / 2 = 200; bottom is 300 and y is 300 - 50 = 250.
    const QSizeF gridHaight = curves->GridHaightSizeSet();
    const double left = int(gridHaight.width()) + 43;
    const double bottom = area.height() - 22;
    const QPointF point(left + (area.width() - left - 50) / 2, bottom - gridHaight.height() * 0.2);
    Testing::MouseGesture(curves->CurveSettings, {point});
    // Confirms that the tap hit the grid and added a point, before its effect is judged from the
    // pixels.
    EXPECT_TRUE(curves->IsChange());
    EXPECT_TRUE(curves->Delete->isEnabled());
    curves->Done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Adjust() && Adjust()->IsReady(); }));
    page = Adjust();
    EXPECT_NE(page->SourceImageFile, a);
    EXPECT_EQ(page->SourceImageFile.OriginSources, "photo-8");
    // The history begins anew, because the old steps describe values for the picture before
    // curves.
    EXPECT_EQ(page->Undo_RedoList.size(), 1u);
    EXPECT_FALSE(page->UndoEditorButton->isEnabled());
    EXPECT_FALSE(page->RedoEditorButton->isEnabled());
    EXPECT_FLOAT_EQ(page->brushInfo()->SharpenValue, 0.f) << "fresh values on the curves result";
    const QImage curved = Read(page->SourceImageFile);
    EXPECT_EQ(curved.size(), source.size());
    // The average grey level from 0 to 255. The comparison asks for a drop of more than 10, so
    // rounding alone cannot pass for a darker picture.
    const auto mean = [](const QImage& image) {
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += qGray(image.pixel(x, y));
        return sum / (image.width() * image.height());
    };
    EXPECT_LT(mean(curved), mean(Expected(source, sharpened)) - 10);
    EXPECT_EQ(Shown(*page), curved);

    // Reset goes back to the picture the page was opened with.
    EXPECT_TRUE(page->RefreshButton->isEnabled()) << "the curves result differs from the picture opened";
    page->RefreshButton->click();
    // Going back to the opened picture means drawing another file, so the test waits for the frame
    // instead of reading it at once.
    ASSERT_TRUE(PumpShellUntil([&] { return Shown(*page) == source; }));
    EXPECT_EQ(page->SourceImageFile, a);
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::EditorHolds(2); }));
    // Done hands over a result even after the reset, and with neutral values it equals the source.
    EXPECT_EQ(Read(Testing::ShownEditor()->LastImageFile()[1]), source);
    EXPECT_TRUE(errors.empty());
}

// Returning from a tool that wrote nothing must bring back the history, the values and the picture
// as they were.
TEST_F(AdjustPageTest, AToolClosedWithoutAResultLeavesValuesHistoryAndPicture)
{
    const QImage source = SamplePicture(32, 24);
    const IO::WFile a = WriteTestPicture(source, QStringLiteral("kept.png"));
    AdjustPage* page = OpenOn(a, "StructureButton");
    ASSERT_NE(page, nullptr);
    Select(page->SharpenBtn);
    Tap(page->slider, 80);
    const QImage sharpened = Shown(*page);
    // If sharpening did nothing to this sample, the later comparisons could not tell a kept value
    // from a lost one.
    ASSERT_NE(sharpened, source);
    Select(page->CurvesBtn);
    ASSERT_TRUE(PumpShellUntil([&] { return Curves() && Curves()->IsReady(); }));
    Curves()->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Adjust() && Adjust()->IsReady(); }));
    page = Adjust();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(page->SourceImageFile, a);
    // The opening state, Sharpen and Curves: choosing the curves option is a step of its own,
    // although the tool gave no result.
    ASSERT_EQ(page->Undo_RedoList.size(), 3u);
    EXPECT_EQ(page->selecteIndex, 2);
    // Compared with the buttons of the page fetched above, so the restored steps must point at the
    // widgets now shown.
    EXPECT_EQ(page->Undo_RedoList[1].Rbtn, page->SharpenBtn);
    EXPECT_EQ(page->Undo_RedoList[2].Rbtn, page->CurvesBtn);
    EXPECT_FLOAT_EQ(page->brushInfo()->SharpenValue, 80.f);
    // The current step was made by the curves button, yet the checked option is the one whose
    // value the slider shows.
    EXPECT_TRUE(page->SharpenBtn->isChecked());
    EXPECT_TRUE(page->StructurePannel->isVisibleTo(page));
    EXPECT_TRUE(page->UndoEditorButton->isEnabled());
    EXPECT_EQ(Shown(*page), sharpened);

    // Undo onto the option already checked applies that step and draws it.
    Tap(page->slider, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return Shown(*page) == source; }));
    // Goes from the step with sharpen 0 to the one with 80. Both have the same option checked, and
    // a radio button that stays checked sends no toggled signal, so the values must be applied
    // without relying on one.
    page->UndoEditorButton->click();
    Testing::PumpShell(20);
    EXPECT_EQ(page->selecteIndex, 1);
    EXPECT_FLOAT_EQ(page->brushInfo()->SharpenValue, 80.f);
    EXPECT_EQ(Shown(*page), sharpened);
    EXPECT_FALSE(page->isUndoOrRedoChacked);
    EXPECT_EQ(page->slider->PropsSlider->Value(), 80);
}

TEST_F(AdjustPageTest, TiltShiftResultComesBackThroughThePagesPipe)
{
    const QImage source = SamplePicture(30, 20);
    const IO::WFile a = WriteTestPicture(source, QStringLiteral("tilt.png"));
    AdjustPage* page = OpenOn(a, "StructureButton");
    ASSERT_NE(page, nullptr);
    Select(page->TiltshiftBtn);
    ASSERT_TRUE(PumpShellUntil([&] { return dynamic_cast<TiltShiftStandIn*>(Frame().Content()) != nullptr; }));
    auto* tilt = static_cast<TiltShiftStandIn*>(Frame().Content());
    EXPECT_EQ(tilt->DestinationPipe->Name(), AdjustPage::PipeName);
    tilt->done_Click(nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return Adjust() && Adjust()->IsReady(); }));
    EXPECT_EQ(Shown(*Adjust()), source.mirrored(false, true));
    EXPECT_EQ(Adjust()->Undo_RedoList.size(), 1u);
    // The page must take the result out of the pipe; one left behind would still be waiting when
    // the page next opens.
    EXPECT_TRUE(IO::Pipe<IO::WFile>(AdjustPage::PipeName).IsEmpty());
}

// Feeds pointer events straight to the handlers, which gives exact control over the finger
// positions and input frames.
TEST_F(AdjustPageTest, TwoFingersZoomAboutTheirMidpointAndASizeChangeUndoesIt)
{
    const IO::WFile a = WriteTestPicture(SamplePicture(40, 40), QStringLiteral("pinch.png"));
    Navigate(QStringLiteral("AdjustPage"), a, QStringLiteral("adjust test pipe"));
    AdjustPage* page = WaitForAdjust();
    ASSERT_NE(page, nullptr);
    const QRect fitted = page->swpParentGrid->geometry();
    ASSERT_GT(fitted.width(), 0);
    // Given in page coordinates, so that it can be compared with the centre after the grid has
    // grown and moved.
    const QPointF centre = page->swpParentGrid->mapTo(page, QPointF(fitted.width() / 2.0, fitted.height() / 2.0));
    // The events that belong to one input frame carry the same frame number, so two fingers can be
    // described as moving together.
    const auto event = [&](std::uint32_t id, std::uint32_t frame, QPointF at) {
        Platform::PointerRoutedEventArgs e;
        e.Pointer.PointerId = id;
        e.Pointer.FrameId = frame;
        e.Pointer.Position = at;
        e.OriginalSource = page;
        return e;
    };
    auto p1 = event(1, 1, centre - QPointF(20, 0));
    auto p2 = event(2, 1, centre + QPointF(20, 0));
    page->swpParentGrid_PointerPressed(p1);
    page->swpParentGrid_PointerPressed(p2);
    // Both fingers move apart in one input frame: twice the distance.
    auto m1 = event(1, 2, centre - QPointF(40, 0));
    auto m2 = event(2, 2, centre + QPointF(40, 0));
    page->swpParentGrid_PointerMoved(m1);
    // The distance grows from 40 to 80, so the scale is 80 / 40 = 2. After the first event alone
    // it would be 60, with the midpoint 10 too far left; the expected values hold once both have
    // arrived.
    page->swpParentGrid_PointerMoved(m2);
    EXPECT_DOUBLE_EQ(page->SwapChainParentGridTransform.ScaleX, 2);
    EXPECT_NEAR(page->swpParentGrid->width(), fitted.width() * 2, 1);
    // The picture point under the fingers stays under their midpoint.
    const QPointF centreNow = page->swpParentGrid->mapTo(page, QPointF(page->swpParentGrid->width() / 2.0,
                                                                        page->swpParentGrid->height() / 2.0));
    EXPECT_NEAR(centreNow.x(), centre.x(), 1);
    EXPECT_NEAR(centreNow.y(), centre.y(), 1);
    // Lifting one of the two fingers is enough to end the gesture.
    page->swpParentGrid_PointerReleased(m1);
    EXPECT_FALSE(page->pointers.isPressed);

    // The picture is fitted to the window again after a size change, which drops the zoom and the
    // shift that came with it.
    page->window()->resize(page->window()->width() + 50, page->window()->height());
    ASSERT_TRUE(PumpShellUntil([&] { return page->SwapChainParentGridTransform.ScaleX == 1; }));
    EXPECT_EQ(page->SwapChainParentGridTransform.TranslateX, 0);
}

TEST_F(AdjustPageTest, AdBordersShowOnlyInWindowsWiderThan1344)
{
    const IO::WFile a = WriteTestPicture(SamplePicture(8, 8), QStringLiteral("ads.png"));
    Navigate(QStringLiteral("AdjustPage"), a, QStringLiteral("adjust test pipe"));
    AdjustPage* page = WaitForAdjust();
    ASSERT_NE(page, nullptr);
    Quorbel::Testing::ExpectAdColumnsFollowTheWindow(*page, *page->adSectionLeft, *page->adSectionRight);
}

TEST_F(AdjustPageTest, AnUnreadablePictureIsReportedAndThePageLeavesWritingNothing)
{
    const IO::WFile good = WriteTestPicture(SamplePicture(8, 8), QStringLiteral("good.png"));
    const IO::WFile bad = Testing::WriteNotAPicture(QStringLiteral("not-a-picture.png"));
    Editor* editor = Testing::OpenEditorWith(good);
    ASSERT_NE(editor, nullptr);
    const IO::Pipe<IO::WFile> out(QStringLiteral("adjust bad pipe"));
    // Two kinds of failure: a file that exists but holds no picture, and a path with no file.
    for (const IO::WFile& source : {bad, IO::WFile(QStringLiteral("Temp/missing.png"))}) {
        // Cleared for each source, or the first message would end the wait for the second at once.
        errors.clear();
        Navigate(QStringLiteral("AdjustPage"), source, out.Name());
        ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); })) << source.FilePath().toStdString();
        AdjustPage* page = Adjust();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->loading->isVisible());
        page->done->click();
        Testing::PumpShell();
        EXPECT_EQ(Adjust(), page) << "nothing to save";
        // With nothing loaded there is no change to lose, so Close must leave without asking.
        page->editor_close->click();
        ASSERT_TRUE(PumpShellUntil([&] { return Testing::ShownEditor() != nullptr; }));
        EXPECT_EQ(questions, 0);
        EXPECT_TRUE(out.IsEmpty());
        EXPECT_EQ(Testing::ShownEditor()->LastImageFile().size(), 1u);
    }
    // Done was pressed for this path too; it must not have created the file.
    EXPECT_FALSE(QFile::exists(IO::WFile(QStringLiteral("Temp/missing.png")).FileFullPath()));
}

} // namespace
} // namespace Quorbel::Editor
