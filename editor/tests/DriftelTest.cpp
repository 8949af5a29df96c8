// The motion tool: what the page tells its surface for each input, through
// a surface that records the calls, and the page with the real surface
// through the editor.
#include "editor/tests/support/DrawingToolPageTest.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/PackagedIconsOnly.h"
#include "editor/tests/support/SideBanners.h"
#include "editor/tests/support/ToolPageTestSupport.h"

#include "controls/sliders/SliderControl.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/toolpages/motion/Driftel.h"
#include "platform/ui/Slider.h"
#include "shell/tests/window/LanguageScope.h"
#include "texts/AppResources.h"

#include <QIODevice>
#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <initializer_list>
#include <cmath>

namespace Quorbel::Editor::Testing {
namespace {

// What the page told its surface, kept by the test past the page's life,
// and what the surface answers.
struct MotionLog {
    // A copy of what the page handed to the factory, so its numbers can be checked after the page
    // is gone.
    MotionSurfaceSetup setup;
    // One text for each logged call, in call order: the method's name, then its arguments
    // separated by single spaces. Tests compare these texts whole, so changing a format in
    // RecordingMotion changes what they must expect.
    std::vector<QString> calls;
    // Stays false until a RecordingMotion is built, which lets a test prove that the page never
    // got as far as asking for a surface.
    bool made = false;
    bool streamReadOnly = false;
    // Set by the test, never by the recorder: drawing a loop on the panel does not turn it true.
    // It answers GeometryIsFinished, and motionMode below answers MotionMode in the same way.
    bool geometryFinished = false;
    bool motionMode = false;
    // How many StopDraw questions are answered false before it answers true.
    int redrawsLeft = 0;

    // Here and in the two filters below, `from` is a count taken earlier from calls.size(), so it
    // must not be larger than the present size. Replacing the log makes older marks useless.
    std::vector<QString> Since(std::size_t from) const { return {calls.begin() + std::ptrdiff_t(from), calls.end()}; }
    // The same without the redraws and refits that the window's own layout
    // passes may bring at any time.
    std::vector<QString> ActionsSince(std::size_t from) const
    {
        std::vector<QString> found;
        // SizeChanged is matched by its start because its text carries the size, while the two
        // draw calls have no arguments and are compared whole.
        std::copy_if(calls.begin() + std::ptrdiff_t(from), calls.end(), std::back_inserter(found),
                     [](const QString& call) {
                         return !call.startsWith("SizeChanged") && call != "BeginDraw" && call != "EndDraw";
                     });
        return found;
    }
    // The calls since `from` that start with `prefix`.
    std::vector<QString> Only(const QString& prefix, std::size_t from = 0) const
    {
        std::vector<QString> found;
        // This is a plain match on the start of the text: "OnPressed" finds presses of every type,
        // and "Done" finds both "Done true" and "Done false".
        std::copy_if(calls.begin() + std::ptrdiff_t(from), calls.end(), std::back_inserter(found),
                     [&](const QString& call) { return call.startsWith(prefix); });
        return found;
    }
};

// Stands in for the real surface and draws nothing. It keeps a reference to a log it does not own,
// so that log must outlive it; in return the last calls, such as ReleaseResources, can still be
// read once the surface has been destroyed.
class RecordingMotion final : public MotionSurface {
public:
    RecordingMotion(const MotionSurfaceSetup& s, MotionLog& log) : m_log(log)
    {
        m_log.setup = s;
        m_log.made = true;
    }

    void SetImageStream(QIODevice* stream) override
    {
        // A null stream also gives false here, so a true value means that a readable stream
        // arrived which cannot be written.
        m_log.streamReadOnly = stream && stream->isReadable() && !stream->isWritable();
        Log("SetImageStream");
    }
    // A whole float prints without decimals, so the text equals one built from a widget's int
    // width and height.
    void SizeChanged(float width, float height) override { Log(QStringLiteral("SizeChanged %1x%2").arg(width).arg(height)); }
    void BeginDraw() override { Log("BeginDraw"); }
    void EndDraw() override { Log("EndDraw"); }
    void OnPressed(double x, double y, int type) override
    {
        // The last field is the type: in the tests 0 starts a stroke, 1 continues it and 2 ends
        // it. They recognise a type by how the text ends, so it has to stay last.
        Log(QStringLiteral("OnPressed %1 %2 %3").arg(x).arg(y).arg(type));
    }
    void Zoom(double scale, double x, double y) override
    {
        // Three fixed decimals hide rounding in the computed factor: 1.3 is logged as 1.300 and a
        // factor of 1 as 1.000.
        Log(QStringLiteral("Zoom %1 %2 %3").arg(scale, 0, 'f', 3).arg(x).arg(y));
    }
    void Translate(double x, double y) override { Log(QStringLiteral("Translate %1 %2").arg(x).arg(y)); }
    void SetShapesCount(int count) override { Log(QStringLiteral("SetShapesCount %1").arg(count)); }
    void SetMotionMode(bool linear) override { Log(linear ? "SetMotionMode true" : "SetMotionMode false"); }
    void SetBlendMode(int mode) override { Log(QStringLiteral("SetBlendMode %1").arg(mode)); }
    // This and MotionMode are not logged, so the page may ask them any number of times without
    // upsetting the expected call lists.
    bool GeometryIsFinished() override { return m_log.geometryFinished; }
    bool MotionMode() override { return m_log.motionMode; }
    bool StopDraw() override
    {
        // The question is logged before it is answered, so the final true counts too: with
        // redrawsLeft at 3 the answers are false, false, false, true, and the log holds four
        // StopDraw entries.
        Log("StopDraw");
        if (m_log.redrawsLeft <= 0)
            return true;
        --m_log.redrawsLeft;
        return false;
    }
    void Done(bool doneclick) override { Log(doneclick ? "Done true" : "Done false"); }
    void GetBitmap(QImage& bitmap) override
    {
        // The size logged is the one the caller allocated, and the blue fill is a mark that can be
        // found again in the saved result.
        Log(QStringLiteral("GetBitmap %1x%2").arg(bitmap.width()).arg(bitmap.height()));
        bitmap.fill(Qt::blue);
    }
    void ReleaseResources() override { Log("ReleaseResources"); }
    QImage Image() const override { return {}; }

private:
    void Log(const QString& call) { m_log.calls.push_back(call); }
    MotionLog& m_log;
};

void Wheel(QWidget* widget, int delta, Qt::KeyboardModifiers modifiers)
{
    // The event is placed at the panel's middle, so a zoom is expected there. sendEvent delivers
    // it before returning, so whatever the handler logs directly is in the log as soon as this
    // function ends.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

class DriftelTest : public ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        Platform::PageRegistry::Register<Driftel>("Driftel");
        // The factory is static and captures this fixture, so it must not outlive the test;
        // TearDown clears it. The surface it returns belongs to the caller and writes into the
        // fixture's log.
        Driftel::CreateSurface = [this](const MotionSurfaceSetup& s) {
            return std::unique_ptr<MotionSurface>(std::make_unique<RecordingMotion>(s, log));
        };
    }
    void TearDown() override
    {
        Driftel::CreateSurface = nullptr;
        ToolPageTest::TearDown();
    }

    // Writes the picture, opens the page through the editor's button and waits until it is ready.
    // It returns null if the page did not open, so callers assert on the result. If the page opens
    // but never gets ready, the failure is recorded and the page is still returned.
    Driftel* Open(const QImage& picture, const QString& name = QStringLiteral("Temp/motion.png"))
    {
        auto* page = OpenFromEditor<Driftel>(WritePicture(picture, name), "MotionButton");
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsReady(); }));
        }
        return page;
    }
    // The page with the real surface.
    Driftel* OpenReal(const QImage& picture)
    {
        // Without a factory the page makes its own surface. This has to happen before the page
        // opens, and `log` then stays empty; the next test's SetUp puts the recorder back.
        Driftel::CreateSurface = nullptr;
        return Open(picture, QStringLiteral("Temp/motion-real.png"));
    }

    // Surfaces hold a reference to this object, so a test may reset it by assignment, which keeps
    // its address.
    MotionLog log;
};

TEST(DriftelUnits, WheelStepsAndFingerGeometry)
{
    struct Row {
        int delta;
        double factor;
    };
    // The rows fit a change of 0.05 for every whole 20 of delta, with the remainder dropped toward
    // zero: 39 holds one step and gives 1.05, 120 holds six and gives 1.3, and -19 holds none and
    // gives 1.
    for (const Row& row : {Row{120, 1.3}, Row{-120, 0.7}, Row{19, 1}, Row{-19, 1}, Row{39, 1.05}, Row{240, 1.6}})
        EXPECT_DOUBLE_EQ(Driftel::WheelFactor(row.delta), row.factor) << row.delta;
    // The sides are 3 and 4, so the distance is exactly 5.
    EXPECT_DOUBLE_EQ(Driftel::DistanceBetweenPoints({1, 2}, {4, 6}), 5);
    EXPECT_EQ(Driftel::TwoPointsMidpoint({1, 2}, {4, 7}), QPointF(2.5, 4.5));
}

TEST_F(DriftelTest, TheSurfaceIsMadeOnceFromTheLaidOutPanelAndStartsWithOneEmptyPress)
{
    IO::WFile source = WritePicture(Pattern(60, 40), QStringLiteral("Temp/motion-setup.png"));
    Driftel* page = OpenFromEditor<Driftel>(source, "MotionButton");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsReady(); }));
    // The longer side of the panel decides: a panel of 800 by 600 gives 3600. The image width and
    // height below are the picture's own pixels, not its size on screen.
    EXPECT_EQ(log.setup.size, int(4.5 * std::max(page->Driftel_Page->width(), page->Driftel_Page->height())));
    EXPECT_EQ(log.setup.imagewidth, 60.f);
    EXPECT_EQ(log.setup.imageheight, 40.f);
    EXPECT_EQ(log.setup.maxlength, 800000);
    EXPECT_TRUE(log.streamReadOnly) << "the source is read, never opened for writing";
    const QString size =
        QStringLiteral("SizeChanged %1x%2").arg(page->Driftel_Page->width()).arg(page->Driftel_Page->height());
    const std::vector<QString> setUp(log.calls.begin(), log.calls.begin() + 4);
    // The order matters: the stream and the size are both given before the first frame is drawn.
    EXPECT_EQ(setUp, (std::vector<QString>{"SetImageStream", size, "BeginDraw", "EndDraw"}));
    EXPECT_TRUE(page->LinerRbtn->isChecked());
    EXPECT_EQ(log.Only("SetMotionMode"), std::vector<QString>{"SetMotionMode true"});
    // This press belongs to the set-up and comes from no finger. Tests that count presses
    // therefore take their mark after the page has opened.
    EXPECT_EQ(log.Only("OnPressed"), std::vector<QString>{"OnPressed 0 0 0"});
    // The slider's starting 6 is the surface's own; only a change sends a count.
    EXPECT_TRUE(log.Only("SetShapesCount").empty());
    EXPECT_TRUE(page->infoArea->isVisibleTo(page));
    EXPECT_FALSE(page->IsChange());

}

TEST_F(DriftelTest, OneFingerOutlinesThenReleasesAndTheTimerRedrawsUntilTheSurfaceRests)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    std::size_t mark = log.calls.size();
    // Set before the gesture, because its release starts the timer that asks StopDraw.
    log.redrawsLeft = 3;
    Quorbel::Testing::MouseGesture(page->Driftel_Page, {QPointF(50, 60), QPointF(80, 70), QPointF(90, 100)});
    const std::vector<QString> presses = log.Only("OnPressed", mark);
    ASSERT_GE(presses.size(), 3u);
    // The first step starts the stroke and moves at the same place.
    const QString first = presses[0].section(QLatin1Char(' '), 1, 2);
    // The section call above cuts out the two coordinates, so "OnPressed 50 60 0" leaves "50 60".
    // The test only requires that the start and the first move share a place, without fixing where
    // that is.
    EXPECT_EQ(presses[0], QStringLiteral("OnPressed %1 0").arg(first));
    EXPECT_EQ(presses[1], QStringLiteral("OnPressed %1 1").arg(first));
    EXPECT_EQ(presses.back(), QStringLiteral("OnPressed 90 100 2"));
    // One stroke has one start, however many moves follow it.
    EXPECT_EQ(std::count_if(presses.begin(), presses.end(), [](const QString& c) { return c.endsWith(" 0"); }), 1);
    EXPECT_TRUE(page->IsChange());
    EXPECT_FALSE(page->Magnifier()->isVisibleTo(page)) << "the magnifier goes at the release";

    // Outlining, the release starts the timer; it redraws while the surface
    // asks for it and then stops.
    EXPECT_TRUE(page->IsRedrawTimerRunning());
    // Marked before the loop is pumped, so that all four questions, three answered false and one
    // true, fall into `ticks`.
    mark = log.calls.size();
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsRedrawTimerRunning(); }, 2000));
    const std::vector<QString> ticks = log.Since(mark);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), QStringLiteral("StopDraw")), 4);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // The last question has nothing after it, and the index check skips it; every earlier one
        // must be followed at once by a new frame.
        if (ticks[i] == "StopDraw" && i + 1 < ticks.size()) {
            EXPECT_EQ(ticks[i + 1], "BeginDraw") << "a tick the surface asks for redraws";
        }
    }
    EXPECT_EQ(ticks.back(), "StopDraw") << "the answer true ends the ticking";
    EXPECT_FALSE(page->SettingsGrid->isVisibleTo(page));

    // A release that closes the outline shows the settings and, once, the move hint.
    log.geometryFinished = true;
    // Both answers are in place before the gesture, since the page's reaction to the release
    // depends on them.
    log.motionMode = true;
    Quorbel::Testing::MouseGesture(page->Driftel_Page, {QPointF(50, 60), QPointF(60, 90), QPointF(70, 120)});
    EXPECT_TRUE(page->SettingsGrid->isVisibleTo(page));
    EXPECT_TRUE(page->infoMove->isVisibleTo(page));
    EXPECT_FALSE(page->IsRedrawTimerRunning()) << "in the motion phase a release starts no timer";
    // Hidden by hand, so that the next gesture would reveal a hint shown a second time.
    page->infoMove->hide();
    Quorbel::Testing::MouseGesture(page->Driftel_Page, {QPointF(50, 60), QPointF(60, 90), QPointF(70, 120)});
    EXPECT_FALSE(page->infoMove->isVisibleTo(page));
}

TEST_F(DriftelTest, TwoFingersOutsideZoomModeStillDrawButSendNoRelease)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    const std::size_t mark = log.calls.size();
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QWidget* area = page->Driftel_Page;
    // Each touchEvent statement sends its frame when the temporary sequence is destroyed at the
    // semicolon, so both fingers go down in a single event.
    QTest::touchEvent(area, device.get()).press(0, QPoint(50, 50)).press(1, QPoint(150, 50));
    QTest::touchEvent(area, device.get()).move(0, QPoint(70, 60)).move(1, QPoint(170, 60));
    QTest::touchEvent(area, device.get()).move(0, QPoint(90, 80)).move(1, QPoint(190, 80));
    QTest::touchEvent(area, device.get()).release(0, QPoint(90, 80)).stationary(1);
    QTest::touchEvent(area, device.get()).release(1, QPoint(190, 80));
    const std::vector<QString> presses = log.Only("OnPressed", mark);
    EXPECT_FALSE(presses.empty());
    // Neither the first finger's lift nor the second's may end the stroke with type 2, although
    // starts and moves did reach the surface.
    EXPECT_TRUE(std::none_of(presses.begin(), presses.end(), [](const QString& c) { return c.endsWith(" 2"); }));
    EXPECT_TRUE(std::any_of(presses.begin(), presses.end(), [](const QString& c) { return c.endsWith(" 0"); }));
    EXPECT_TRUE(std::any_of(presses.begin(), presses.end(), [](const QString& c) { return c.endsWith(" 1"); }));
}

TEST_F(DriftelTest, TheWheelZoomsOnlyWithControlAlone)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    // Built with the same number format as the recorder uses. The division is done in float, so an
    // odd width keeps its half: 801 gives 400.5.
    const QString centre = QStringLiteral("%1 %2")
                               .arg(double(float(page->Driftel_Page->width()) / 2))
                               .arg(double(float(page->Driftel_Page->height()) / 2));
    struct Row {
        int delta;
        Qt::KeyboardModifiers keys;
        const char* zoom; // nothing: no call
    };
    // The rows share one page, and their order counts: those that must do nothing come before the
    // first zoom, and the last follows a zoom in. A delta of 19 changes no size, yet the call is
    // still sent, with factor 1.
    const Row rows[] = {
        {120, Qt::NoModifier, nullptr},
        {120, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
        {120, Qt::ControlModifier, "1.300"},
        {19, Qt::ControlModifier, "1.000"},
        {-120, Qt::ControlModifier, "0.700"},
    };
    for (const Row& row : rows) {
        const std::size_t mark = log.calls.size();
        Wheel(page->Driftel_Page, row.delta, row.keys);
        const std::vector<QString> zooms = log.Only("Zoom", mark);
        if (!row.zoom) {
            // Not even a redraw may follow, so the unfiltered list is checked.
            EXPECT_TRUE(log.Since(mark).empty()) << row.delta << " " << int(row.keys);
            continue;
        }
        EXPECT_EQ(zooms, std::vector<QString>{QStringLiteral("Zoom %1 %2").arg(QLatin1String(row.zoom), centre)})
            << row.delta;
        EXPECT_EQ(log.Since(mark).back(), "EndDraw");
        // The wheel switches zoom mode on by itself; nothing here clicks the button.
        EXPECT_TRUE(page->ZoomTransform->isChecked());
        // After 120 the scale is 1 / 1.3, and after the later -120 it is 1 / 0.7. A running
        // product would make that last one 1 / 0.91.
        EXPECT_DOUBLE_EQ(page->Magnifier()->Scale, 1 / Driftel::WheelFactor(row.delta)) << "this step's, not a product";
    }
}

TEST_F(DriftelTest, TheCountSliderSendsWholeCounts)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    std::size_t mark = log.calls.size();
    // The fraction is cut off, not rounded: 12.7 sends 12, followed by one redraw.
    page->sliderContol->PropsSlider->SetValue(12.7);
    EXPECT_EQ(log.Since(mark), (std::vector<QString>{"SetShapesCount 12", "BeginDraw", "EndDraw"}));
    mark = log.calls.size();
    // The value has not changed since the last call, so this count comes from the release signal
    // alone.
    emit page->sliderContol->PropsSlider->InnerSlider()->sliderReleased();
    EXPECT_EQ(log.Only("SetShapesCount", mark), std::vector<QString>{"SetShapesCount 12"}) << "a tap sends it again";
}

// In a language other than English the count slider and the path choices
// read in that language.
TEST_F(DriftelTest, TheSettingsReadInThePagesLanguage)
{
    const Quorbel::Testing::LanguageScope scope;
    // The language is chosen before the page is opened, so the page is built with it in force.
    AppResources::SetCulture(QStringLiteral("ru"));
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    const std::pair<QString, QString> shown[] = {{page->sliderContol->PropsText->text(), AppResources::motion_count()},
                                                 {page->LinerRbtn->text(), AppResources::motion_straight()},
                                                 {page->FreeRbtn->text(), AppResources::motion_free()}};
    for (const auto& [text, word] : shown) {
        EXPECT_EQ(text.toStdString(), word.toStdString());
        // The comparison above would also hold if both sides had fallen back to English, so the
        // English word is ruled out separately.
        EXPECT_FALSE(text.contains(QStringLiteral("Count"))) << text.toStdString();
    }
}

TEST_F(DriftelTest, BlendChoicesSendTheDrawingLayersNumbers)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    page->SettingsGrid->show();
    std::size_t mark = log.calls.size();
    page->Add->click();
    page->Normal->click();
    EXPECT_EQ(log.Since(mark), (std::vector<QString>{"SetBlendMode 10", "BeginDraw", "EndDraw", "SetBlendMode -1",
                                                     "BeginDraw", "EndDraw"}));
    struct Row {
        LumetraC::BlendModes mode;
        std::vector<QString> calls;
    };
    // Overlay expects a redraw but no SetBlendMode, so the last number sent remains the 0 of the
    // Multiply row before it.
    const Row rows[] = {
        {LumetraC::BlendModes::Normal, {"SetBlendMode -1", "BeginDraw", "EndDraw"}},
        {LumetraC::BlendModes::Screen, {"SetBlendMode 1", "BeginDraw", "EndDraw"}},
        {LumetraC::BlendModes::Multiply, {"SetBlendMode 0", "BeginDraw", "EndDraw"}},
        {LumetraC::BlendModes::Overlay, {"BeginDraw", "EndDraw"}},
    };
    for (const Row& row : rows) {
        mark = log.calls.size();
        // Calls the handler directly, which reaches modes without going through their buttons.
        page->BlendControl_OnSelectBlend(row.mode);
        EXPECT_EQ(log.Since(mark), row.calls) << LumetraC::BlendModeName(row.mode);
    }
    mark = log.calls.size();
    page->FreeRbtn->click();
    EXPECT_EQ(log.Only("SetMotionMode", mark), std::vector<QString>{"SetMotionMode false"});
}

TEST_F(DriftelTest, ZoomModePansByHalfAndPinchesByTheFingersRatio)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    page->ZoomTransform->click();
    ASSERT_TRUE(page->ZoomTransform->isChecked());
    EXPECT_FALSE(page->SettingsGrid->isVisibleTo(page));
    std::size_t mark = log.calls.size();
    Quorbel::Testing::MouseGesture(page->Driftel_Page, {QPointF(100, 100), QPointF(120, 90)});
    // The pointer moved by 20 and -10, and half of each is sent, in a single call.
    EXPECT_EQ(log.Only("Translate", mark), std::vector<QString>{"Translate 10 -5"});
    EXPECT_TRUE(log.Only("OnPressed", mark).empty()) << "zoom mode draws no outline";
    EXPECT_TRUE(page->IsChange());

    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QWidget* area = page->Driftel_Page;
    mark = log.calls.size();
    QTest::touchEvent(area, device.get()).press(0, QPoint(100, 100)).press(1, QPoint(200, 100));
    // One finger moves, the other rests: the distance 100 → 150.
    QTest::touchEvent(area, device.get()).stationary(0).move(1, QPoint(250, 100));
    // The factor is the new distance over the old, 150 / 100, and the zoom is centred on the new
    // midpoint, (100 + 250) / 2 = 175.
    EXPECT_EQ(log.Only("Zoom", mark), std::vector<QString>{"Zoom 1.500 175 100"});
    // The midpoint went from 150 to 175, and the pan is half of that shift, 12.5. One pinch step
    // therefore both zooms and pans.
    EXPECT_EQ(log.Only("Translate", mark), std::vector<QString>{"Translate 12.5 0"});

    // A third finger is not tracked: its moves change nothing.
    mark = log.calls.size();
    QTest::touchEvent(area, device.get()).stationary(0).stationary(1).press(2, QPoint(300, 300));
    QTest::touchEvent(area, device.get()).stationary(0).stationary(1).move(2, QPoint(320, 300));
    QTest::touchEvent(area, device.get()).stationary(0).stationary(1).move(2, QPoint(340, 320));
    // The two tracked fingers rest in all these frames, so any zoom or pan would have to come from
    // the third.
    EXPECT_TRUE(log.Only("Zoom", mark).empty());
    EXPECT_TRUE(log.Only("Translate", mark).empty());
    QTest::touchEvent(area, device.get()).stationary(0).stationary(1).release(2, QPoint(340, 320));

    // Back to drawing: the settings show again.
    page->ZoomTransform->click();
    // They show although no outline is closed: geometryFinished is still false in this test.
    EXPECT_TRUE(page->SettingsGrid->isVisibleTo(page));
}

// A touch point as the panel's input reports it.
Platform::PointerRoutedEventArgs Touch(QWidget* area, std::uint32_t id, std::uint32_t frame, QPointF at,
                                       std::vector<Platform::PointerPoint> still = {})
{
    // Builds the arguments by hand, so a test can call the page's pointer handlers with ids and
    // frames of its choosing, including sequences in which a release never arrives.
    Platform::PointerRoutedEventArgs e;
    e.Pointer.PointerId = id;
    e.Pointer.FrameId = frame;
    e.Pointer.Position = at;
    e.Pointer.IsInContact = true;
    e.Pointer.DeviceType = Platform::PointerDeviceType::Touch;
    e.OriginalSource = area;
    // The pointers that rest in this frame while `id` is the one reported.
    e.StillPoints = std::move(still);
    return e;
}

TEST_F(DriftelTest, APointerPressedAgainInZoomModeTakesItsNewPlace)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    page->ZoomTransform->click();
    QWidget* area = page->Driftel_Page;
    auto a = Touch(area, 5, 1, {100, 100});
    auto b = Touch(area, 6, 1, {200, 100});
    page->Driftel_Page_PointerPressed(a);
    page->Driftel_Page_PointerPressed(b);
    // The first finger's release was lost (a cancel leaves its record) and it
    // comes down again elsewhere.
    auto again = Touch(area, 5, 2, {150, 100});
    page->Driftel_Page_PointerPressed(again);
    const std::size_t mark = log.calls.size();
    // The other finger moves while the first rests: 50 → 100 apart.
    auto move = Touch(area, 6, 3, {250, 100}, {Touch(area, 5, 3, {150, 100}).Pointer});
    page->Driftel_Page_PointerMoved(move);
    // From its new place the first finger is 50 from the other, then 100, which gives 2.000 about
    // (150 + 250) / 2 = 200. Had the page kept the old place at 100, the distances would be 100
    // and 150 and the factor 1.5.
    EXPECT_EQ(log.Only("Zoom", mark), std::vector<QString>{"Zoom 2.000 200 100"});
}

TEST_F(DriftelTest, DoneWithoutAnOutlineWritesNothingAndReleasesTheSurface)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
    // The count is still the one picture the page was opened with; no result was added.
    EXPECT_TRUE(Quorbel::Testing::EditorHolds(1));
    EXPECT_EQ(log.calls.back(), "ReleaseResources");
    // The prefix covers both arguments, so Done was not called at all.
    EXPECT_TRUE(log.Only("Done", 0).empty());
}

TEST_F(DriftelTest, DoneHandsTheTrailOverAtThePicturesSize)
{
    IO::WFile source = WritePicture(Pattern(60, 40), QStringLiteral("Temp/motion-done.png"));
    // Set before the page opens, because the last check expects the result to carry the same value
    // as its source.
    source.OriginSources = QStringLiteral("photo-9");
    Driftel* page = OpenFromEditor<Driftel>(source, "MotionButton");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsReady(); }));
    // Stands for a closed outline, so no gesture is needed before Done.
    log.geometryFinished = true;
    const std::size_t mark = log.calls.size();
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::EditorHolds(2); }));
    // The trail is finished before the bitmap is fetched, and the surface is released last.
    // Redraws are filtered out, since pumping the shell may let layout passes add some.
    EXPECT_EQ(log.ActionsSince(mark), (std::vector<QString>{"Done true", "GetBitmap 60x40", "ReleaseResources"}));
    const QImage result = ReadPicture(EditorPage()->LastImageFile().back());
    EXPECT_EQ(result.size(), QSize(60, 40));
    // Blue is what the recorder fills in, so the saved picture is the bitmap the surface was given
    // and not a copy of the source.
    EXPECT_EQ(result.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(EditorPage()->LastImageFile().back().OriginSources, QStringLiteral("photo-9"));
}

TEST_F(DriftelTest, CloseWritesNothingAndAnUndecodableSourceLeavesTheEditorAsItWas)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    // An unfinished stroke is enough to count as a change, and so closing asks its one question.
    Quorbel::Testing::MouseGesture(page->Driftel_Page, {QPointF(50, 60), QPointF(80, 70)});
    ASSERT_TRUE(page->IsChange());
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(Quorbel::Testing::EditorHolds(1));
    EXPECT_EQ(log.calls.back(), "ReleaseResources");

    // Clears `made` along with the calls, so the check below speaks of the second opening alone.
    log = MotionLog{};
    // Opened by name with its parameter instead of through the button, so a file that is no
    // picture can be handed over.
    EditorPage()->OpenComponent(
        QStringLiteral("Driftel"),
        {{QStringLiteral("SourceImageFile"),
          EditorComponent::FileToParameter(Quorbel::Testing::WriteNotAPicture(QStringLiteral("not-motion.png")))}});
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty() && EditorPage() != nullptr; }, 5000));
    EXPECT_EQ(errors.size(), 1u);
    // The failed decoding ends the opening before any surface is requested.
    EXPECT_FALSE(log.made);
    EXPECT_TRUE(Quorbel::Testing::EditorHolds(1));
}

TEST_F(DriftelTest, ADiscardedTrailKeepsWhatTheEditorCanRedo)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    log.geometryFinished = true;
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([] { return Quorbel::Testing::EditorHolds(2); }));
    ASSERT_TRUE(Quorbel::Testing::Settle(EditorPage()->UndoEditorButton_OnClick()).IsCompletedSuccessfully());
    // The editor now stands on the first of two pictures, with the trail ahead of it as the one to
    // redo.
    ASSERT_EQ(EditorPage()->curentImageIndex(), 0);
    ASSERT_TRUE(EditorPage()->RedoEditorButton->isEnabled());

    auto* strip = EditorPage()->findChild<QAbstractButton*>(QStringLiteral("MotionButton"));
    ASSERT_NE(strip, nullptr);
    EditorPage()->ToolsButton_OnClick();
    strip->click();
    Driftel* again = Shown<Driftel>();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return again->IsReady(); }));
    // geometryFinished is still true from the first visit, so this release counts as closing an
    // outline; the page is then closed without Done.
    Quorbel::Testing::MouseGesture(again->Driftel_Page, {QPointF(50, 60), QPointF(80, 70)});
    again->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }));
    // Opening the tool and discarding its work must neither add a picture nor drop the one that
    // waits ahead of index 0.
    EXPECT_TRUE(Quorbel::Testing::EditorHolds(2));
    EXPECT_EQ(EditorPage()->curentImageIndex(), 0);
    EXPECT_TRUE(EditorPage()->RedoEditorButton->isEnabled());
}

TEST_F(DriftelTest, InputBeforeTheSurfaceExistsIsIgnored)
{
    // Built directly and not opened from the editor, so it has no source picture and no surface.
    // The inputs below cover the wheel, resizing, the slider, a blend choice and a stroke.
    Driftel page;
    page.resize(600, 400);
    page.show();
    Wheel(page.Driftel_Page, 120, Qt::ControlModifier);
    page.resize(700, 500);
    page.sliderContol->PropsSlider->SetValue(9);
    page.Add->click();
    Quorbel::Testing::MouseGesture(page.Driftel_Page, {QPointF(50, 60), QPointF(80, 70)});
    // None of these inputs may create the surface late, turn zoom mode on or mark the page as
    // changed.
    EXPECT_FALSE(log.made);
    EXPECT_FALSE(page.ZoomTransform->isChecked());
    EXPECT_FALSE(page.IsChange());
}

TEST_F(DriftelTest, TheSideBannersShowOnlyInWindowsWiderThan1344)
{
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    Quorbel::Testing::ExpectSideBannersFollowTheWindow(*page);
}

TEST_F(DriftelTest, TheHeadersButtonsDrawTheirIconsWithoutAnIconThemeBesideTheirTexts)
{
    // Must exist before the page is opened and stay alive through the checks, as the icons are
    // looked up and drawn in that time.
    const Quorbel::Testing::PackagedIconsOnly noTheme;
    Driftel* page = Open(Pattern(60, 40));
    ASSERT_NE(page, nullptr);
    // The list's type is spelled out so that pointers to different button classes can stand in one
    // list.
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             page->editor_close, page->ZoomTransform, page->done}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(Quorbel::Testing::IconDraws(button->icon()));
        EXPECT_TRUE(button->toolTip().startsWith(button->text())) << "the text stays the label";
    }
    EXPECT_EQ(page->ZoomTransform->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

// The real surface: an outline around the middle, a drag to the right, Done.
TEST_F(DriftelTest, AnOutlinedAreaDraggedGivesTheEditorItsTrail)
{
    Driftel* page = OpenReal(Pattern(300, 200));
    ASSERT_NE(page, nullptr);
    QWidget* area = page->Driftel_Page;
    const QPointF c(area->width() / 2.0, area->height() / 2.0);
    std::vector<QPointF> outline;
    // 25 points at steps of 15 degrees on a circle of radius 40. The last falls on the first
    // again, apart from rounding, which closes the outline.
    for (int i = 0; i <= 24; ++i) {
        const double a = i * 2 * M_PI / 24;
        outline.push_back(c + QPointF(40 * std::cos(a), 40 * std::sin(a)));
    }
    Quorbel::Testing::MouseGesture(area, outline);
    // Both must hold before the drag, or the second gesture would not be a move of the outlined
    // area.
    ASSERT_TRUE(page->Motion()->GeometryIsFinished());
    ASSERT_TRUE(page->Motion()->MotionMode());
    EXPECT_TRUE(page->SettingsGrid->isVisibleTo(page));
    std::vector<QPointF> drag;
    // Eleven points from the middle, 12 apart, end 120 to the right.
    for (int i = 0; i <= 10; ++i)
        drag.push_back(c + QPointF(i * 12, 0));
    Quorbel::Testing::MouseGesture(area, drag);
    // Screen units per picture pixel; the page is gone after Done.
    const double scale = std::min(area->width() / 300.0, area->height() / 200.0);
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::EditorHolds(2); }, 10000));
    const QImage result = ReadPicture(EditorPage()->LastImageFile().back());
    ASSERT_EQ(result.size(), QSize(300, 200));
    // The area, a circle about the middle, lies again along the drag to the
    // right; far away the picture is untouched.
    const int reach = int(150 + (120 + 40) / scale);
    // The right edge of the moved circle is the middle, 150, plus the drag and the radius turned
    // into picture pixels. A panel of 900 by 600 has scale 3, so `reach` is int(150 + 160 / 3) =
    // 203.
    const QImage source = Pattern(300, 200);
    int changed = 0;
    for (int x = 160; x < reach - 2; ++x)
        changed += result.pixel(x, 100) != source.pixel(x, 100);
    // The loop looks at reach - 162 columns of the middle row, 41 when `reach` is 203, and more
    // than 20 of them must differ. Half is asked for, not all, as a shifted pattern can match the
    // source in places.
    EXPECT_GT(changed, (reach - 162) / 2) << "up to x " << reach;
    EXPECT_EQ(result.pixel(5, 5), source.pixel(5, 5));
}

} // namespace
} // namespace Quorbel::Editor::Testing
