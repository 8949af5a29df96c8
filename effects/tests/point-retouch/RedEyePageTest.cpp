/*
 * Follows a red-eye correction from ring to returned file: the ring is dragged over a pupil, the
 * replace button applies it, and the page's picture is compared with the same circles sent
 * straight to the engine. Successful presses add to the point and radius lists together, and undo
 * replays what remains from the decoded input. Done puts a new file in the pipe, while a confirmed
 * Close puts the input back. Engine failures and a missing picture must give one message and leave
 * no step behind.
 */
#include "effects/tests/point-retouch/RetouchPageFixture.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "effects-core/EffectsEngine.h"
#include "effects-core/tests/RecordingEffectsEngine.h"
#include "effects/point-retouch/RedEye_Page.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/widgets/LoadingControl.h"

#include <QPushButton>

namespace Quorbel::Editor::Effects {
namespace {

using Quorbel::Testing::PumpShellUntil;
using Quorbel::Testing::Read;

// The engine's red-eye correction of one circle, called straight.
QImage RedEyeOnce(const QImage& picture, QPointF centre, double radius)
{
    // The engine reads from the picture and writes to a copy, so the input can serve again for the
    // next expectation. Centre and radius are truncated, a radius of 12.9 becoming 12, while the
    // page's lists keep the fractions.
    QImage dst = picture.copy();
    EffectsEngine::Statics()->effect_redeye(uint32_t(picture.sizeInBytes()), picture.constBits(), picture.width(),
                                            picture.height(), uint32_t(dst.sizeInBytes()), dst.bits(), dst.width(),
                                            dst.height(), int(centre.x()), int(centre.y()), int(radius), true, -1);
    return dst;
}

// The log belongs to a singleton and may hold events from earlier tests, so callers compare
// against a count taken beforehand instead of expecting a fixed number.
int EventsNaming(const QString& text)
{
    int count = 0;
    for (const QString& event : CrashlyticsManager::Instance().eventsList())
        count += event.contains(text) ? 1 : 0;
    return count;
}

// Pages are opened by each test and not in SetUp, because the missing-picture test has to navigate
// with a source of its own.
class RedEyePageTest : public Testing::RetouchPageFixture {
protected:
    RedEye_Page* OpenRedEye() { return Open<RedEye_Page>("RedEye_Page", Testing::RedDiscs()); }

    // Moves the ring over a picture pixel and presses the replace button.
    void ApplyAt(RedEye_Page& page, QPointF pixel)
    {
        // The ring must be in place before the click, which applies the correction where the ring
        // stands. Settle then finishes it, so a following press builds on its result.
        page.Ring().DragTo(page.Frame(), CanvasOf(page, pixel));
        page.replaceBtn->click();
        Settle(page);
    }
};

TEST_F(RedEyePageTest, TwoPressesUndoAndDoneHandTheFirstCorrectionBack)
{
    // A session must be running before the baseline is counted, since the test ends by expecting
    // one more logged event. One that is already running is reused.
    if (!AnalyticsManager::Instance().SessionStart) {
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
    }
    const int logged = EventsNaming(QStringLiteral("effect_red_eye"));
    RedEye_Page* page = OpenRedEye();
    ASSERT_NE(page, nullptr);
    const QImage decoded = Testing::RedDiscs();
    EXPECT_EQ(page->EditorBitmapImage, decoded);
    EXPECT_TRUE(page->replaceBtn->isEnabled());
    EXPECT_FALSE(page->UndoBtn2->isEnabled());

    ApplyAt(*page, {60, 60});
    ApplyAt(*page, {180, 60});
    ASSERT_EQ(page->pointsList.size(), 2u);
    // The ring's circle in pixels: its centre over the pupil, its radius the
    // ring's half diameter in picture pixels.
    const double pixelsPerUnit = decoded.width() / page->PictureRect().width();
    EXPECT_NEAR(page->pointsList[0].x(), 60, 0.01);
    EXPECT_NEAR(page->pointsList[1].x(), 180, 0.01);
    // A picture drawn at twice its pixel size gives 0.5 pixels per unit, so a ring 60 units across
    // has a radius of 60 * 0.5 * 0.5, or 15 pixels.
    EXPECT_NEAR(page->radiusList[0], page->Ring().Diameter() * 0.5 * pixelsPerUnit, 1e-9);
    const QImage first = RedEyeOnce(decoded, page->pointsList[0], page->radiusList[0]);
    const QImage both = RedEyeOnce(first, page->pointsList[1], page->radiusList[1]);
    // Shows that both corrections really change pixels; otherwise the comparisons for the second
    // press and the undo could not tell the pictures apart.
    ASSERT_NE(first, decoded);
    ASSERT_NE(both, first);
    EXPECT_EQ(page->_dest_image, both);
    EXPECT_TRUE(page->UndoBtn2->isEnabled());

    page->UndoBtn2_Click();
    Settle(*page);
    EXPECT_EQ(page->_dest_image, first);
    EXPECT_EQ(page->pointsList.size(), 1u);

    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    ASSERT_FALSE(pipe.IsEmpty());
    const IO::WFile result = pipe.Read();
    // Done must write a file of its own and leave the input file alone.
    EXPECT_NE(result, input);
    EXPECT_EQ(Read(result), first);
    // One event for the whole visit, although the button was pressed twice and one step undone. It
    // is waited for, as it may be logged after the editor shows.
    EXPECT_TRUE(PumpShellUntil([&] { return EventsNaming(QStringLiteral("effect_red_eye")) == logged + 1; }));
    EXPECT_TRUE(errors.empty());
}

TEST_F(RedEyePageTest, CloseAsksFirstDiscardHandsTheInputBackNoKeepsPageAndPipe)
{
    RedEye_Page* page = OpenRedEye();
    ASSERT_NE(page, nullptr);
    ApplyAt(*page, {60, 60});

    discardAnswer = false;
    page->editor_close->click();
    PumpShellUntil([&] { return questions == 1; });
    // Keeps the loop running a little after the question, so that a wrong navigation or a second
    // question has time to show before the checks that nothing happened.
    Quorbel::Testing::PumpShell(50);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Frame().Content(), page);
    EXPECT_TRUE(pipe.IsEmpty());

    discardAnswer = true;
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    EXPECT_EQ(questions, 2);
    ASSERT_FALSE(pipe.IsEmpty());
    // The pipe gives back the input file itself, not a copy, and the correction made before is
    // dropped.
    EXPECT_EQ(pipe.Read(), input);
}

TEST_F(RedEyePageTest, UndoReplaysTheRemainingCirclesInOrderAndResetDropsThemAll)
{
    RedEye_Page* page = OpenRedEye();
    ASSERT_NE(page, nullptr);
    const QImage decoded = Testing::RedDiscs();
    // Undo before any step changes nothing.
    page->UndoBtn2_Click();
    Settle(*page);
    EXPECT_EQ(page->_dest_image, decoded);

    ApplyAt(*page, {60, 60});
    ApplyAt(*page, {180, 60});
    // A second press over the same disc counts as a step of its own; repeats are not merged, hence
    // the three entries.
    ApplyAt(*page, {60, 60});
    ASSERT_EQ(page->pointsList.size(), 3u);
    page->UndoBtn2_Click();
    Settle(*page);
    const QImage first = RedEyeOnce(decoded, page->pointsList[0], page->radiusList[0]);
    EXPECT_EQ(page->_dest_image, RedEyeOnce(first, page->pointsList[1], page->radiusList[1]));

    page->resetBtn_Click_1();
    Settle(*page);
    EXPECT_TRUE(page->pointsList.empty());
    EXPECT_EQ(page->_dest_image, decoded);
    EXPECT_FALSE(page->UndoBtn2->isEnabled());
    EXPECT_FALSE(page->resetBtn->isEnabled());
    // Reset leaves no step to undo or reset, but a new correction must still be possible.
    EXPECT_TRUE(page->replaceBtn->isEnabled());
}

TEST_F(RedEyePageTest, AFailingEngineSaysSoAndRecordsNoStep)
{
    RedEye_Page* page = OpenRedEye();
    ASSERT_NE(page, nullptr);
    // A refused array and the red-eye call's own failure flag; either is said,
    // so that a step that changed nothing does not look done.
    for (const int32_t answer : {-1, 1}) {
        SCOPED_TRACE(answer);
        Quorbel::Tests::RecordingEffectsEngine engine;
        engine.answer = answer;
        PointRetouchPage::Engine = [&engine] { return &engine; };
        // Cleared in each round, so the comparison below proves exactly one message for each
        // failure.
        errors.clear();
        ApplyAt(*page, {60, 60});
        ASSERT_EQ(engine.calls.size(), 1u);
        EXPECT_EQ(engine.calls[0].name, "effect_redeye");
        EXPECT_EQ(errors, std::vector<QString>{PointRetouchPage::SomethingWrong()});
        EXPECT_TRUE(page->pointsList.empty());
        EXPECT_FALSE(page->UndoBtn2->isEnabled());
        EXPECT_TRUE(page->replaceBtn->isEnabled());
        // The hook refers to the recorder of this round, so it is cleared before that object goes
        // out of scope. With a null hook the page uses the real engine again, which the two steps
        // below need.
        PointRetouchPage::Engine = nullptr;
    }

    // An undo whose replay fails keeps the step and the picture.
    ApplyAt(*page, {60, 60});
    ApplyAt(*page, {180, 60});
    const QImage both = page->_dest_image;
    Quorbel::Tests::RecordingEffectsEngine engine;
    engine.answer = -1;
    PointRetouchPage::Engine = [&engine] { return &engine; };
    errors.clear();
    page->UndoBtn2_Click();
    Settle(*page);
    EXPECT_EQ(errors, std::vector<QString>{PointRetouchPage::SomethingWrong()});
    // The step may go only once the replay has succeeded; otherwise the lists would hold one
    // circle while the picture still showed two.
    EXPECT_EQ(page->pointsList.size(), 2u);
    EXPECT_EQ(page->_dest_image, both);
    EXPECT_TRUE(page->UndoBtn2->isEnabled());
}

TEST_F(RedEyePageTest, AMissingPictureSaysSoAndGoesBack)
{
    Platform::PageRegistry::Register<RedEye_Page>(QStringLiteral("RedEye_Page"));
    // Puts an editor in the frame first, so that the page has somewhere to go back to when loading
    // fails.
    Quorbel::Testing::OpenEditorWith(Quorbel::Testing::WritePicture(Testing::RedDiscs(), "editor.png"));
    const IO::WFile missing(QStringLiteral("Temp/not-there.png"));
    Frame().Navigate(QStringLiteral("RedEye_Page"),
                     QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(missing)},
                                 {"DestinationPipe", pipe.Name()}});
    ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    EXPECT_EQ(errors, std::vector<QString>{PointRetouchPage::SomethingWrong()});
    // Opened read-only: no empty file was planted.
    EXPECT_FALSE(QFile::exists(missing.FileFullPath()));
    EXPECT_TRUE(pipe.IsEmpty());
}

} // namespace
} // namespace Quorbel::Editor::Effects
