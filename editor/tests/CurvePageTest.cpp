#include "editor/core/Editor.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "editor/toolpages/curves/CurvePage.h"

#include "shell/window/CoreFrame.h"
#include "platform/ui/PageRegistry.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace Quorbel::Editor {
namespace {

using Testing::PumpShellUntil;

using Testing::SamplePicture;
using Testing::WriteTestPicture;

// What the page told its surface, kept by the test past the page's life.
struct SurfaceLog {
    CurveSurfaceSetup setup;
    std::vector<QString> calls;
    bool insertAnswer = true;
    int sizeFailures = 0;
    bool bitmapFails = false;
    bool streamReadOnly = false;
    bool made = false;

    // A test notes calls.size() before an action and passes it here to get just the calls that
    // action caused. The mark must come from the same log: after log = {} an older one may lie
    // past the end.
    std::vector<QString> Since(std::size_t from) const { return {calls.begin() + std::ptrdiff_t(from), calls.end()}; }
};

// Records every call the page makes, in order; InsertInSet answers what the
// test says, SizeChanged fails as often as the test says.
class RecordingSurface final : public CurveSurface {
public:
    // The page owns the surface and may destroy it at any time, so nothing worth checking is kept
    // in it. The log is held by reference and belongs to the fixture, which outlives the page.
    RecordingSurface(const CurveSurfaceSetup& s, SurfaceLog& log) : m_log(log)
    {
        m_log.setup = s;
        m_log.made = true;
    }

    void GetStream(QIODevice* imagestream) override
    {
        // Recorded at the moment of the call, because the stream belongs to the page and may be
        // gone when the test looks. A null stream counts as false.
        m_log.streamReadOnly = imagestream && imagestream->isReadable() && !imagestream->isWritable();
        Log("GetStream");
    }
    void SizeChanged(float width, float height) override
    {
        Log(QStringLiteral("SizeChanged %1x%2").arg(width).arg(height));
        // The call is logged before it throws, so failed attempts are counted too. The counter
        // runs down by one per failure, and at 0 the updates succeed again.
        if (m_log.sizeFailures > 0) {
            --m_log.sizeFailures;
            throw std::runtime_error("surface lost");
        }
    }
    void CreateDeviceIndependentResources() override { Log("CreateDeviceIndependentResources"); }
    void BeginDraw() override { Log("BeginDraw"); }
    void EndDraw() override { Log("EndDraw"); }
    bool InsertInSet(float, float) override
    {
        Log("InsertInSet");
        return m_log.insertAnswer;
    }
    void MoveStarted(float, float) override { Log("MoveStarted"); }
    void MoveDelta(float, float) override { Log("MoveDelta"); }
    void MoveEnded(float, float) override { Log("MoveEnded"); }
    void DeleteActivePoint() override { Log("DeleteActivePoint"); }
    void Reset() override { Log("Reset"); }
    void SetActiveTag(int index) override { Log(QStringLiteral("SetActiveTag %1").arg(index)); }
    void Done(bool state) override { Log(state ? "Done true" : "Done false"); }
    void GetBitmap(QImage& bitmap) override
    {
        Log(QStringLiteral("GetBitmap %1x%2").arg(bitmap.width()).arg(bitmap.height()));
        if (m_log.bitmapFails)
            throw std::runtime_error("the surface lost its device");
        // Fills the page's own image in place, without changing its size. The solid red lets a
        // test recognise these pixels in the saved file.
        bitmap.fill(Qt::red);
    }
    void ReleaseResources() override { Log("ReleaseResources"); }
    QImage Image() const override { return {}; }

private:
    void Log(const QString& call) { m_log.calls.push_back(call); }
    SurfaceLog& m_log;
};

class CurvePageTest : public Testing::ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        // The curve area 800 high, as on a desktop window of that size.
        Platform::PageRegistry::Register(QStringLiteral("CurvePage"), [] {
            auto page = std::make_unique<CurvePage>();
            // Fixing the height before the page is shown makes the layout numbers repeatable: an
            // 800 high curve area gives the 60 x 240 grid and the gridheight of 240 that the tests
            // expect.
            page->CurveSettings->setFixedHeight(800);
            return page;
        });
        // Both hooks are static and capture the fixture, so they are set for one test at a time
        // and cleared in TearDown. CreateSurface has to be in place before a page loads its
        // picture, since the page makes its surface then.
        CurvePage::CreateSurface = [this](const CurveSurfaceSetup& s) {
            return std::unique_ptr<CurveSurface>(std::make_unique<RecordingSurface>(s, log));
        };
        CurvePage::ShowError = [this](QString m) { errors.push_back(m); };
    }
    void TearDown() override
    {
        CurvePage::CreateSurface = nullptr;
        CurvePage::ShowError = nullptr;
        ToolPageTest::TearDown();
    }

    // Null while the frame shows another page, which lets the waits use it directly as a
    // condition.
    CurvePage* Curves() { return qobject_cast<CurvePage*>(AppModel::CurrentModel().RootFrame()->Content()); }
    CurvePage* OpenFrom(Editor& editor)
    {
        editor.findChild<QPushButton*>(QStringLiteral("CurvesButton"))->click();
        // The page exists before its surface does, so the wait also asks for IsReady. A test that
        // sent gestures earlier would find no surface to record them.
        EXPECT_TRUE(PumpShellUntil([&] { return Curves() && Curves()->IsReady(); }));
        return Curves();
    }

    // Opens the editor on a new picture and the curves page from its button.
    CurvePage* OpenOn(const QImage& picture, const QString& name)
    {
        Editor* editor = Testing::OpenEditorWith(WriteTestPicture(picture, name));
        return editor ? OpenFrom(*editor) : nullptr;
    }

    SurfaceLog log;
};

TEST(CurvePageLayoutTest, GridHaightFollowsTheCurveAreaOrThePhone)
{
    // In each case the width is a quarter of the height: 60 / 240, 37.5 / 150 and 35 / 140. At the
    // same 800 the phone flag lowers the height from 240 to 150.
    EXPECT_EQ(CurvePage::GridHaightSize(800, false), QSizeF(60, 240));
    EXPECT_EQ(CurvePage::GridHaightSize(800, true), QSizeF(37.5, 150));
    EXPECT_EQ(CurvePage::GridHaightSize(500, false), QSizeF(37.5 * 140 / 150, 140));
}

TEST_F(CurvePageTest, TheSurfaceIsMadeFromTheLoadedLayoutAndCalledInOrder)
{
    IO::WFile a = WriteTestPicture(SamplePicture(36, 24), QStringLiteral("curve.png"));
    // A mark on the source that has to come out on the result file, where it is checked after
    // Done.
    a.OriginSources = QStringLiteral("photo-3");
    Editor* editor = Testing::OpenEditorWith(a);
    ASSERT_NE(editor, nullptr);
    CurvePage* page = OpenFrom(*editor);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(log.made);
    EXPECT_EQ(page->GridHaightSizeSet(), QSizeF(60, 240)) << "Loaded sized GridHaight before the surface was made";
    EXPECT_EQ(log.setup.leftoffset, 103);
    EXPECT_EQ(log.setup.gridheight, 240.f);
    EXPECT_EQ(log.setup.rightoffset, 50);
    EXPECT_EQ(log.setup.radius, 18);
    EXPECT_EQ(log.setup.imagewidth, 36.f);
    EXPECT_EQ(log.setup.imageheight, 24.f);
    // 4.5 times the larger side of the curve area, cut to an int. With a height of 800, a width of
    // 700 gives 3600 and a width of 1000 gives 4500.
    EXPECT_EQ(log.setup.size, int(4.5 * std::max(page->CurveSettings->width(), 800)));
    EXPECT_TRUE(log.streamReadOnly) << "the source is read, never opened for writing";
    const QString size = QStringLiteral("SizeChanged %1x%2").arg(page->CurveSettings->width()).arg(800);
    const std::vector<QString> setupCalls(log.calls.begin(), log.calls.begin() + 4);
    EXPECT_EQ(setupCalls,
              (std::vector<QString>{"GetStream", size, "CreateDeviceIndependentResources", "SetActiveTag 0"}));
    EXPECT_TRUE(page->RGBButton->isChecked());
    EXPECT_FALSE(page->IsChange());

    // A tap the surface does not take changes nothing.
    log.insertAnswer = false;
    std::size_t mark = log.calls.size();
    Testing::MouseGesture(page->CurveSettings, {QPointF(150, 700)});
    // A refused point ends the matter: no BeginDraw follows, so the page does not redraw for
    // nothing.
    EXPECT_EQ(log.Since(mark), std::vector<QString>{"InsertInSet"});
    EXPECT_FALSE(page->Delete->isEnabled());
    EXPECT_FALSE(page->IsChange());
    // A drag that starts off any point still moves and ends.
    mark = log.calls.size();
    Testing::MouseGesture(page->CurveSettings, {QPointF(150, 700), QPointF(170, 650), QPointF(190, 600)});
    const std::vector<QString> drag = log.Since(mark);
    // How many MoveDelta calls a drag makes depends on the mouse steps, so only the two first
    // calls and the last are fixed. Four is the least that leaves room for one move between them.
    ASSERT_GE(drag.size(), 4u);
    EXPECT_EQ(drag.front(), "InsertInSet");
    EXPECT_EQ(drag[1], "MoveStarted");
    EXPECT_EQ(drag.back(), "MoveEnded");
    EXPECT_FALSE(page->IsChange());

    // A tap that makes a point active enables Delete, redraws and counts.
    log.insertAnswer = true;
    mark = log.calls.size();
    Testing::MouseGesture(page->CurveSettings, {QPointF(150, 700)});
    EXPECT_EQ(log.Since(mark), (std::vector<QString>{"InsertInSet", "BeginDraw", "EndDraw"}));
    EXPECT_TRUE(page->Delete->isEnabled());
    EXPECT_TRUE(page->IsChange());
    // Another channel disables Delete until a point is made active again.
    const QList<QRadioButton*> channels = page->findChildren<QRadioButton*>();
    ASSERT_EQ(channels.size(), 4);
    channels[2]->click();
    // The button's place in the list is the number passed on, here 2 for the third channel.
    EXPECT_EQ(log.calls.back(), "SetActiveTag 2");
    EXPECT_FALSE(page->Delete->isEnabled());

    mark = log.calls.size();
    page->Done->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::EditorHolds(2); }));
    // The surface is told to finish, draws once more and then fills a bitmap of the picture's own
    // 36 x 24, not of the curve area's size. The release has to come last, since the bitmap is
    // still taken from the surface.
    EXPECT_EQ(log.Since(mark), (std::vector<QString>{"Done true", "BeginDraw", "GetBitmap 36x24", "ReleaseResources"}));
    const IO::WFile result = Testing::ShownEditor()->LastImageFile()[1];
    EXPECT_EQ(QImage(result.FileFullPath()).size(), QSize(36, 24));
    EXPECT_EQ(result.OriginSources, "photo-3");
    EXPECT_EQ(QImage(result.FileFullPath()).pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_TRUE(errors.empty());
}

TEST_F(CurvePageTest, TheSurfaceWaitsForTheLayoutOfAPageNotYetShown)
{
    const IO::WFile a = WriteTestPicture(SamplePicture(10, 10), QStringLiteral("hidden.png"));
    // A frame not on screen: the state loads at once, Loaded only when shown.
    CoreFrame frame(QStringLiteral("CurvesHiddenFrame"));
    frame.resize(1000, 900);
    frame.Navigate(QStringLiteral("CurvePage"), QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(a)},
                                                            {"DestinationPipe", QStringLiteral("curves hidden pipe")}});
    // Time enough for the picture to load, so that a missing surface shows the page is waiting for
    // its layout and not merely slow.
    Testing::PumpShell(200);
    EXPECT_FALSE(log.made) << "no surface before the grid is sized";
    frame.show();
    ASSERT_TRUE(PumpShellUntil([&] { return log.made; }));
    EXPECT_EQ(log.setup.leftoffset, 103);
    EXPECT_EQ(log.setup.gridheight, 240.f);
}

TEST_F(CurvePageTest, AFailingSizeUpdateIsTriedThreeTimesThenReported)
{
    CurvePage* page = OpenOn(SamplePicture(20, 20), QStringLiteral("size.png"));
    ASSERT_NE(page, nullptr);
    const auto sizeCalls = [&](std::size_t from) {
        const std::vector<QString> calls = log.Since(from);
        return std::count_if(calls.begin(), calls.end(), [](const QString& c) { return c.startsWith("SizeChanged"); });
    };
    QWidget* window = page->window();
    struct Case {
        int failures;
        long attempts;
        std::size_t reports;
    };
    int width = window->width();
    // With 2 failures the third attempt succeeds, so nothing is reported. With 5 the page gives up
    // after the third and reports once, leaving 2 failures unused; sizeFailures is set anew for
    // each case.
    for (const Case& c : {Case{2, 3, 0}, Case{5, 3, 1}}) {
        errors.clear();
        log.sizeFailures = c.failures;
        const std::size_t mark = log.calls.size();
        // Each case needs a width the window has not had, because Qt sends no resize event for an
        // unchanged size.
        width += 40;
        window->resize(width, window->height());
        ASSERT_TRUE(PumpShellUntil([&] { return sizeCalls(mark) >= c.attempts; })) << c.failures;
        // The wait ends at the third attempt. Pumping once more gives a fourth attempt or a late
        // report the chance to show up before the exact counts are checked.
        Testing::PumpShell();
        EXPECT_EQ(sizeCalls(mark), c.attempts) << c.failures;
        EXPECT_EQ(errors.size(), c.reports) << c.failures;
        if (c.reports == 0) {
            EXPECT_EQ(log.Since(mark).back(), "EndDraw") << "a size update that succeeds redraws";
        }
    }
}

TEST_F(CurvePageTest, CloseAsksOnlyAfterAPointWasMadeActive)
{
    CurvePage* page = OpenOn(SamplePicture(20, 20), QStringLiteral("close.png"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Reset->isEnabled()) << "nothing to reset on a page just opened";
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Testing::ShownEditor() != nullptr; }));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(log.calls.back(), "ReleaseResources");

    page = OpenFrom(*Testing::ShownEditor());
    ASSERT_NE(page, nullptr);
    Testing::MouseGesture(page->CurveSettings, {QPointF(150, 700)});
    EXPECT_TRUE(page->Reset->isEnabled());
    // Reset straightens the curves: leaving then loses nothing.
    page->Reset->click();
    EXPECT_FALSE(page->Reset->isEnabled());
    // Reset is the last call recorded, so no BeginDraw or EndDraw from the page comes after it.
    EXPECT_EQ(log.calls.back(), "Reset");
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Testing::ShownEditor() != nullptr; }));
    EXPECT_EQ(questions, 0);

    page = OpenFrom(*Testing::ShownEditor());
    ASSERT_NE(page, nullptr);
    Testing::MouseGesture(page->CurveSettings, {QPointF(150, 700)});
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Testing::ShownEditor() != nullptr; }));
    // The first such question in three rounds: an untouched page and one that was reset both
    // closed without it. The editor still holds just its source, so no round handed back a result.
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Testing::ShownEditor()->LastImageFile().size(), 1u);
}

TEST_F(CurvePageTest, AResultThatCannotBeMadeIsReportedAndThePageStays)
{
    CurvePage* page = OpenOn(SamplePicture(20, 20), QStringLiteral("failing.png"));
    ASSERT_NE(page, nullptr);
    Testing::MouseGesture(page->CurveSettings, {QPointF(150, 700)});
    ASSERT_TRUE(page->IsChange());
    // Makes GetBitmap throw in the middle of Done, after the surface has been told to finish. The
    // page must keep that surface, or the second click could not succeed.
    log.bitmapFails = true;
    page->Done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return page->Done->isEnabled(); })) << "Done comes back for another try";
    EXPECT_EQ(errors.size(), 1u) << "the failed Done is said";
    EXPECT_EQ(Curves(), page) << "the page stays, nothing reached the editor";
    EXPECT_TRUE(page->Reset->isEnabled());
    // The next try goes through.
    log.bitmapFails = false;
    page->Done->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::EditorHolds(2); }));
}

TEST_F(CurvePageTest, AMissingOrUndecodableSourceIsReportedAndNothingIsWritten)
{
    const IO::WFile good = WriteTestPicture(SamplePicture(8, 8), QStringLiteral("good.png"));
    const IO::WFile garbage = Testing::WriteNotAPicture(QStringLiteral("garbage.png"));
    const IO::WFile missing(QStringLiteral("Temp/nowhere.png"));
    Editor* editor = Testing::OpenEditorWith(good);
    ASSERT_NE(editor, nullptr);
    const IO::Pipe<IO::WFile> out(QStringLiteral("curves bad pipe"));
    struct Case {
        IO::WFile source;
        QString said;
    };
    const Case cases[] = {
        {missing, AppResources::picture_not_found().replace(QLatin1String("%s"), QStringLiteral("nowhere.png"))},
        {garbage, AppResources::picture_not_a_picture().replace(QLatin1String("%s"), QStringLiteral("garbage.png"))},
    };
    for (const Case& c : cases) {
        const IO::WFile& source = c.source;
        errors.clear();
        // Resets the log with everything in it, so that made can prove no surface was created for
        // this source.
        log = {};
        Navigate(QStringLiteral("CurvePage"), source, out.Name());
        ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); })) << source.FilePath().toStdString();
        // What is wrong, with the file's name, from the text table.
        EXPECT_EQ(errors, std::vector<QString>{c.said}) << source.FilePath().toStdString();
        CurvePage* page = Curves();
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(log.made);
        // Without a loaded picture there is no surface to ask for a bitmap, so this click must
        // neither fail nor leave the page. The Close that follows also puts the editor back on
        // show for the next case.
        page->Done->click();
        Testing::PumpShell();
        EXPECT_EQ(Curves(), page) << "nothing to save";
        Testing::MouseGesture(page->editor_close, {QPointF(5, 5)});
        ASSERT_TRUE(PumpShellUntil([&] { return Testing::ShownEditor() != nullptr; }));
        EXPECT_EQ(questions, 0);
        EXPECT_TRUE(out.IsEmpty());
        EXPECT_EQ(Testing::ShownEditor()->LastImageFile().size(), 1u);
    }
    // Opening a file for writing would create it, so its absence shows that the missing source was
    // opened for reading at most.
    EXPECT_FALSE(QFile::exists(missing.FileFullPath())) << "opening the source creates nothing";
}

} // namespace
} // namespace Quorbel::Editor
