// The enhance page: which settings reach the engine, which result is shown
// and saved when runs overlap, and pictures that do not decode as colour.
#include "editor/tests/support/DrawingToolPageTest.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "editor/tests/support/WidgetInput.h"

#include "controls/sliders/SliderControl.h"
#include "core/imaging/WriteableBitmap.h"
#include "platform/ui/Slider.h"
#include "texts/AppResources.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <map>
#include <vector>

namespace Quorbel::Editor::Testing {
namespace {

// The page receives this name as its destination, and a test opens a pipe of the same name to read
// what Done saved.
const QString PipeName = QStringLiteral("enhance test pipe");

// Opens the enhance page through the shell's frame and, where a test asks for it, takes over the
// engine call so that the test decides when and in what order runs finish.
class EnhanceFilterTest : public ToolPageTest {
protected:
    // Returns what Shown finds after the navigation. The callers check it for null before using
    // the page.
    EnhanceFilter* Open(const IO::WFile& source)
    {
        Frame().Navigate(QStringLiteral("EnhanceFilter"),
                         QVariantMap{{QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(source)},
                                     {QStringLiteral("DestinationPipe"), PipeName}});
        return Shown<EnhanceFilter>();
    }
    // A release of the slider at a value, as the user lets go of it there.
    static void ReleaseAt(Controls::SliderControl* slider, double value)
    {
        // The value is set first because the release is what starts a run, and that run takes the
        // value stored by then.
        slider->PropsSlider->SetValue(value);
        QSlider* inner = slider->PropsSlider->InnerSlider();
        Release(inner, QPointF(inner->width() / 2.0, inner->height() / 2.0));
    }
    // The runs the page asked for, each finished when the test says so.
    struct Run {
        EnhanceJob job;
        // Completing this source resumes the page's wait for the run. Until then the run counts as
        // still going.
        TaskCompletionSource<QByteArray> result;
    };
    // Must be called before the page opens, since opening starts a run by itself.
    void HoldRuns()
    {
        EnhanceFilter::RunEnhance = [this](EnhanceJob job) -> QCoro::Task<QByteArray> {
            // Held by shared pointer so that a Run keeps its address when the vector grows during
            // overlapping runs.
            runs.push_back(std::make_shared<Run>(Run{std::move(job), {}}));
            // The task is taken before the coroutine suspends. By the time it resumes, runs.back()
            // may be a later run.
            auto waiting = runs.back()->result.Task();
            co_return co_await waiting;
        };
    }
    // Destination pixels of one grey level, opaque.
    static QByteArray Level(const EnhanceJob& job, char value)
    {
        // Four bytes to a pixel, with the fourth as alpha. An 8 x 6 job gives 192 bytes, and bytes
        // 3, 7, 11 and so on are set to 0xFF.
        QByteArray bytes(job.width * job.height * 4, value);
        for (qsizetype i = 3; i < bytes.size(); i += 4)
            bytes[i] = char(0xFF);
        return bytes;
    }

    // A page whose opening run has come back with level 1 and freed Done.
    EnhanceFilter* OpenAfterFirstRun()
    {
        HoldRuns();
        EnhanceFilter* page = Open(WritePicture(Pattern(8, 6), QStringLiteral("Temp/e.png")));
        // ASSERT macros cannot be used in a function that returns a value, so a failure comes back
        // as null and the calling test asserts on it.
        if (!page || !PumpShellUntil([&] { return runs.size() == 1; }))
            return nullptr;
        runs[0]->result.TrySetResult(Level(runs[0]->job, 1));
        return PumpShellUntil([&] { return page->done->isEnabled(); }) ? page : nullptr;
    }

    std::vector<std::shared_ptr<Run>> runs;
};

TEST_F(EnhanceFilterTest, SlidersReachTheEngineOnReleaseAsHistAndSaturation)
{
    HoldRuns();
    EnhanceFilter* page = Open(WritePicture(Pattern(20, 10), QStringLiteral("Temp/e.png")));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return runs.size() == 1; }));
    // The opening run: clarity 10 and saturation slider 20, Done off until it ends.
    EXPECT_FLOAT_EQ(runs[0]->job.hist_s, 0.9f);
    // Both settings are one minus a hundredth of the slider: 10 gives 0.9 and 20 gives 0.8.
    EXPECT_FLOAT_EQ(runs[0]->job.saturation, 0.8f);
    EXPECT_EQ(runs[0]->job.source.size(), 20 * 10 * 4);
    EXPECT_FALSE(page->done->isEnabled());
    EXPECT_FALSE(page->editor_close->isEnabled());
    runs[0]->result.TrySetResult(Level(runs[0]->job, 7));
    ASSERT_TRUE(PumpShellUntil([&] { return page->done->isEnabled(); }));
    // The opening run comes from the page's own defaults, so it does not count as a change by the
    // user.
    EXPECT_FALSE(page->IsChange());

    struct Row {
        Controls::SliderControl* slider;
        double value;
        float hist_s, saturation;
    };
    // The rows depend on their order, because the slider not being moved keeps its last value. The
    // third row leaves clarity at 0, so the saturation rows all expect hist_s 1.
    const Row rows[] = {
        {page->ClaritySlider, 10, 0.9f, 0.8f}, {page->ClaritySlider, 100, 0.f, 0.8f},
        {page->ClaritySlider, 0, 1.f, 0.8f},   {page->SatSlider, 0, 1.f, 1.f},
        {page->SatSlider, 20, 1.f, 0.8f},      {page->SatSlider, 100, 1.f, 0.f},
    };
    for (const Row& row : rows) {
        // One slider is visible at a time, so the saturation slider has to be brought up by its
        // button before it is used.
        if (row.slider == page->SatSlider)
            page->SaturationBtn->click();
        EXPECT_TRUE(row.slider->isVisible());
        const std::size_t before = runs.size();
        ReleaseAt(row.slider, row.value);
        // Checked without pumping events: the run must have been asked for by the time the release
        // returns.
        ASSERT_EQ(runs.size(), before + 1) << row.value;
        EXPECT_FLOAT_EQ(runs.back()->job.hist_s, row.hist_s) << row.value;
        EXPECT_FLOAT_EQ(runs.back()->job.saturation, row.saturation) << row.value;
        // The run is finished before the next row, so that rows do not overlap.
        runs.back()->result.TrySetResult(Level(runs.back()->job, 9));
        ASSERT_TRUE(PumpShellUntil([&] { return !page->IsRunning(); }));
    }
    EXPECT_TRUE(page->IsChange());
    EXPECT_FALSE(page->ClaritySlider->isVisible());
    EXPECT_EQ(page->SatSlider->Title(), AppResources::GetString(QStringLiteral("effect_param_saturation")).value());

    // Moving without letting go stores the value and starts nothing.
    const std::size_t before = runs.size();
    // 50 is stored as 1 - 0.5 = 0.5 at once. Switching back to the other slider must not start a
    // run for it either, and the short pump gives a stray run time to show up.
    page->SatSlider->PropsSlider->SetValue(50);
    EXPECT_FLOAT_EQ(page->Saturation(), 0.5f);
    page->AmountBtn->click();
    Quorbel::Testing::PumpShell(20);
    EXPECT_EQ(runs.size(), before);
}

TEST_F(EnhanceFilterTest, AKeyOnASliderRunsTheEngineWithTheNewValue)
{
    EnhanceFilter* page = OpenAfterFirstRun();
    ASSERT_NE(page, nullptr);

    // A key is the whole gesture: no release follows it, so the picture
    // (and what Done saves) would otherwise keep the old value.
    struct Row {
        Controls::SliderControl* slider;
        Qt::Key key;
        float hist_s, saturation;
    };
    // Right moves clarity from 10 to 11, giving 0.89, and End takes it to 100, giving 0. The last
    // row keeps that 0 while Home brings saturation to slider 0, which is 1.
    const Row rows[] = {
        {page->ClaritySlider, Qt::Key_Right, 0.89f, 0.8f},
        {page->ClaritySlider, Qt::Key_End, 0.f, 0.8f},
        {page->SatSlider, Qt::Key_Home, 0.f, 1.f},
    };
    for (const Row& row : rows) {
        if (row.slider == page->SatSlider)
            page->SaturationBtn->click();
        const std::size_t before = runs.size();
        QTest::keyClick(row.slider->PropsSlider->InnerSlider(), row.key);
        // Polled, unlike the release in the test above, so the run may start a little after the
        // key event.
        ASSERT_TRUE(PumpShellUntil([&] { return runs.size() == before + 1; })) << "no run after the key " << row.key;
        EXPECT_FLOAT_EQ(runs.back()->job.hist_s, row.hist_s) << row.key;
        EXPECT_FLOAT_EQ(runs.back()->job.saturation, row.saturation) << row.key;
        runs.back()->result.TrySetResult(Level(runs.back()->job, 9));
        ASSERT_TRUE(PumpShellUntil([&] { return !page->IsRunning(); }));
    }
    EXPECT_TRUE(page->IsChange());
}

TEST_F(EnhanceFilterTest, AResultThatCannotBeWrittenIsSaidAndThePageStays)
{
    EnhanceFilter* page = OpenAfterFirstRun();
    ASSERT_NE(page, nullptr);
    {
        // Opened only after the page is up, because the source picture is itself written to the
        // temporary folder. The block ends the obstruction before the remaining checks.
        const Quorbel::Testing::UnwritableTempFiles unwritable;
        ASSERT_TRUE(unwritable.InPlace());
        page->done->click();
        ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); })) << "Done did nothing a user could see";
    }
    EXPECT_EQ(errors, std::vector<QString>{AppResources::msg_picture_not_saved()});
    EXPECT_EQ(Frame().Content(), page);
    // Done has to come back after the failure, so that the user can try again.
    EXPECT_TRUE(PumpShellUntil([&] { return page->done->isEnabled(); }));
}

TEST_F(EnhanceFilterTest, OverlappingRunsShowAndSaveTheLatestSettings)
{
    EnhanceFilter* page = OpenAfterFirstRun();
    ASSERT_NE(page, nullptr);
    // Level paints all pixels alike, so one channel of the corner pixel tells which run is on the
    // screen.
    const auto shown = [&] { return int(page->DestinationBitmap()->Picture().pixelColor(0, 0).red()); };
    EXPECT_EQ(shown(), 1);

    // Two releases; the later run comes back first, the earlier one after.
    ReleaseAt(page->ClaritySlider, 100);
    ReleaseAt(page->ClaritySlider, 40);
    ASSERT_EQ(runs.size(), 3u);
    runs[2]->result.TrySetResult(Level(runs[2]->job, 3));
    ASSERT_TRUE(PumpShellUntil([&] { return shown() == 3; }));
    // Done is free although runs[1] is still out, since the result of the latest settings is
    // already shown.
    EXPECT_TRUE(page->done->isEnabled());
    runs[1]->result.TrySetResult(Level(runs[1]->job, 2));
    // Nothing is expected to happen, so there is no condition to wait for. The pump gives the late
    // result time to do harm if it were used.
    Quorbel::Testing::PumpShell(30);
    EXPECT_EQ(shown(), 3) << "the older run is dropped";

    // The earlier comes back first: nothing changes and Done waits for the later.
    ReleaseAt(page->ClaritySlider, 70);
    ReleaseAt(page->ClaritySlider, 20);
    ASSERT_EQ(runs.size(), 5u);
    runs[3]->result.TrySetResult(Level(runs[3]->job, 4));
    Quorbel::Testing::PumpShell(30);
    EXPECT_EQ(shown(), 3);
    // Level 3 still on the screen belongs to older settings, and saving it now would not match the
    // sliders.
    EXPECT_FALSE(page->done->isEnabled());
    runs[4]->result.TrySetResult(Level(runs[4]->job, 5));
    ASSERT_TRUE(PumpShellUntil([&] { return page->done->isEnabled(); }));
    EXPECT_EQ(shown(), 5);
    EXPECT_FLOAT_EQ(runs[4]->job.hist_s, 0.8f);

    page->done->click();
    IO::Pipe<IO::WFile> pipe(PipeName);
    ASSERT_TRUE(PumpShellUntil([&] { return !pipe.IsEmpty(); }));
    // The saved picture must hold level 5 from runs[4], the last settings, whatever order the runs
    // came back in.
    const QImage saved = ReadPicture(pipe.Read());
    EXPECT_EQ(saved.size(), QSize(8, 6));
    EXPECT_EQ(saved.pixelColor(4, 3), QColor(5, 5, 5));
}

// HoldRuns is not called here. The saved picture is compared with a direct call of
// EnhanceFilter::Enhance on the same pixels.
TEST_F(EnhanceFilterTest, GreyAndSixteenBitPicturesAreEnhancedAsColour)
{
    QImage grey(30, 20, QImage::Format_Grayscale8);
    QImage deep(30, 20, QImage::Format_RGBA64);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // The factors keep the values in range: 29 * 8 is 232 for eight bits, and 29 * 2000 is
            // 58000 for sixteen.
            grey.setPixelColor(x, y, QColor(x * 8, x * 8, x * 8));
            deep.setPixelColor(x, y, QColor::fromRgba64(x * 2000, y * 3000, 40000, 65535));
        }
    for (const QImage& fixture : {grey, deep}) {
        const IO::WFile source = WritePicture(fixture, QStringLiteral("Temp/fixture.png"));
        // If the file decoded as 32-bit colour, the page would have nothing to convert and the
        // test would prove nothing.
        ASSERT_NE(QImage(source.FileFullPath()).format(), QImage::Format_ARGB32) << "the fixture decodes otherwise";
        EnhanceFilter* page = Open(source);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(PumpShellUntil([&] { return page->DestinationBitmap() && page->done->isEnabled(); }, 5000));
        page->done->click();
        IO::Pipe<IO::WFile> pipe(PipeName);
        ASSERT_TRUE(PumpShellUntil([&] { return !pipe.IsEmpty(); }, 5000));
        const QImage saved = ReadPicture(pipe.Read());

        // What the engine makes of the same picture as 32-bit colour.
        const QImage colour = QImage(source.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
        const QByteArray pixels(reinterpret_cast<const char*>(colour.constBits()), colour.sizeInBytes());
        // 0.9 and 0.8 are the opening settings, as no slider is touched here. The same pixels
        // serve as source and as starting destination.
        const QByteArray expected = EnhanceFilter::Enhance(EnhanceJob{pixels, pixels, 30, 20, 0.9f, 0.8f});
        // This image uses the bytes of expected without copying them, so expected has to outlive
        // it.
        const QImage expectedImage(reinterpret_cast<const uchar*>(expected.constData()), 30, 20,
                                   QImage::Format_ARGB32);
        EXPECT_EQ(saved, expectedImage.convertToFormat(QImage::Format_ARGB32));
        EXPECT_NE(saved, colour) << "the engine changed the picture";
        // The next round opens a new page of the same type, so the old one must be gone first or
        // Shown could find it.
        ASSERT_TRUE(PumpShellUntil([&] { return Shown<EnhanceFilter>() == nullptr; })) << "Done went back";
    }
}

} // namespace
} // namespace Quorbel::Editor::Testing
