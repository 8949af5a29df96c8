// The effect page inside the running shell: opened from the editor, an
// effect picked and tuned, applied, and the result handed back; closing,
// draw mode, pictures that cannot be opened, restored selections and saves
// that fail.
#include "effects/page/Effect.h"
#include "tests/support/TextContrast.h"

#include "core/files/TempStream.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "controls/sliders/SliderControl.h"
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "effects-core/EfectCategoris.h"
#include "effects/menu/USChooserMenu.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects/preview/EffectPreview.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Slider.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "foundation/settings/LocalStorageManager.h"
#include "controls/popups/ToolTip.h"
#include "shell/tests/window/ShellTestApp.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Quorbel::Editor::Effects {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

// Drives the effect page in a launched shell through its own menu, sliders and buttons. The
// fixture registers the pages, replaces the error message and the discard question with recorders,
// and names a pipe that the page writes its result to. A typical test copies the photo, opens the
// page, picks an entry, waits for the preview, then checks the page's working images, the pipe and
// the recorded errors. Loading, previews and saves run asynchronously, so state is read only after
// pumping until a condition holds or settling a task.
const QString TestData = QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/effects-core/tests/data");

// A tool page that only records how it was opened.
class ProbeTool final : public EditorComponent {
public:
    // The probe starts as a page on which nothing has been altered.
    ProbeTool() { isChange = false; }
};

// QFile::copy does not overwrite, so a name can be used once in a test; tests that open several
// pages copy once and pass the same file again. The origin travels in OriginSources, which lets a
// test follow it into the result.
IO::WFile CopyPhoto(const QString& name, const QString& origin)
{
    IO::WFile file(QStringLiteral("Photos/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(QFile::copy(TestData + QStringLiteral("/coffee.png"), file.FileFullPath()));
    file.OriginSources = origin;
    return file;
}

// The largest difference of one channel between two pictures of one size.
int MaxDifference(const QImage& a, const QImage& b)
{
    // Walks the size of a, so b must be at least as large. Alpha counts like the colours: (200,
    // 40, 10) against (198, 40, 13) at equal alpha gives 3, the largest gap and not the sum.
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

// Counts over the list of the shared CrashlyticsManager, which other steps may already have
// filled, so callers compare with a count taken beforehand. The quotes in the search text keep a
// longer event name that merely begins the same way from counting.
int EffectTryEvents()
{
    int count = 0;
    for (const QString& event : CrashlyticsManager::Instance().eventsList()) {
        count += event.contains(QStringLiteral("\"effect_try\"")) ? 1 : 0;
    }
    return count;
}

// The app is a member, so the shell is already launched when SetUp runs. What SetUp puts in place
// has to be there before the first Navigate, not before the launch.
class EffectPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS",
                QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
        Platform::PageRegistry::Register<Editor>("Editor");
        RegisterEffectPage();
        Platform::PageRegistry::Register<ProbeTool>(Effect::TinyPlanetPage);
        // The hook is static and captures this fixture, so TearDown must clear it before the
        // fixture goes.
        Effect::ShowError = [this](QString message) { errors.push_back(message); };
        // The lambda is a coroutine, and its captured pointer lives in the closure held by
        // AskToDiscard, not in the coroutine's frame. The hook must therefore stay set while a
        // question is running. It answers without suspending, after counting the question.
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return discardAnswer;
        };
    }
    void TearDown() override
    {
        // Both hooks hold a pointer to this fixture; left set, they would reach into a destroyed
        // object when a later test triggers them.
        Effect::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        qunsetenv("QUORBEL_ASSETS");
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }
    Editor* EditorPage() { return Testing::ShownEditor(); }
    // Gives null when another page is on show, which is how the tests notice that the effect page
    // has closed.
    Effect* EffectPage() { return qobject_cast<Effect*>(Frame().Content()); }
    Editor* OpenEditor(const IO::WFile& file) { return Testing::OpenEditorWith(file); }

    // The effect page opened straight, as the editor opens it.
    Effect* OpenEffect(const IO::WFile& file, QVariantMap extra = {})
    {
        // Inserted after the caller's extras, and insert replaces an existing key, so extra cannot
        // redirect the source picture or the pipe.
        extra.insert(QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(file));
        extra.insert(QStringLiteral("DestinationPipe"), pipe.Name());
        Frame().Navigate(QStringLiteral("Effect"), extra);
        Effect* page = EffectPage();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsReady(); }, Quorbel::Testing::BusyMachineMs));
        }
        return page;
    }

    // Picks a catalogue entry as a tap does and waits for its preview.
    void Pick(Effect& page, const QString& title)
    {
        // GetEffectIndex counts entries from 1, with 0 left for the category itself, while the
        // menu's rows start at 0. Sepia is entry 23 of category 0 and so is chosen as row 22.
        const auto [m, i] = EfectCategoris::GetEffectIndex(title);
        page.PanelOfMask->SetSelectedItemState(i - 1, m);
        Testing::Settle(page.SelectionSettled());
        // A failed ASSERT in this helper ends only Pick; the calling test runs on.
        ASSERT_EQ(page._itemIndexOld, i) << title.toStdString();
        // Both buttons and an idle pipeline are awaited together, so the checks that follow see a
        // finished preview rather than one still being rendered.
        ASSERT_TRUE(PumpShellUntil([&] {
            return page.ApplyBtn->isEnabled() && page.done->isEnabled() && page.Pipeline().IsIdle();
        }));
    }

    LaunchedApp app;
    IO::Pipe<IO::WFile> pipe{QStringLiteral("effect test pipe")};
    std::vector<QString> errors;
    int questions = 0;
    bool discardAnswer = true;
};

TEST_F(EffectPageTest, EveryTextReads)
{
    Effect* page = OpenEffect(CopyPhoto(QStringLiteral("coffee.png"), QStringLiteral("photo-7")));
    ASSERT_NE(page, nullptr);
    page->window()->resize(1280, 800);
    // A graphics effect on the page could change the colours as drawn, so the contrast is measured
    // only after it is gone.
    ASSERT_TRUE(PumpShellUntil([page] { return !page->graphicsEffect(); }, Quorbel::Testing::BusyMachineMs));
    Quorbel::Testing::PumpShell(200);
    EXPECT_EQ(Quorbel::Testing::UnreadableTexts(*page), std::vector<std::string>());
}

TEST_F(EffectPageTest, EditorToEffectToAppliedResultAtTheOriginalSize)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QStringLiteral("photo-42"));
    Editor* editor = OpenEditor(photo);
    ASSERT_NE(editor, nullptr);
    editor->EffectsButton_OnClick();
    Effect* page = EffectPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsReady(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(page->SourceImageFile, photo);

    // A try whose preview ran is reported.
    if (!AnalyticsManager::Instance().SessionStart) {
        // The session is started before the count is taken, so that nothing about its start falls
        // between the count and the pick.
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }, Quorbel::Testing::BusyMachineMs));
    }
    const int triedBefore = EffectTryEvents();
    Pick(*page, QStringLiteral("Sepia"));
    EXPECT_TRUE(page->LastRunSucceeded());
    EXPECT_TRUE(PumpShellUntil([&] { return EffectTryEvents() == triedBefore + 1; }, Quorbel::Testing::BusyMachineMs));
    // Looked at by hand under a real X server: QUORBEL_EFFECT_SCREENSHOT=file.png.
    if (const QString shot = qEnvironmentVariable("QUORBEL_EFFECT_SCREENSHOT"); !shot.isEmpty()) {
        // The picture is taken only when the variable is set. The panel is opened first and given
        // half a second to unfold, so that it is in the shot.
        if (!page->PanelOfMask->IsPanelOpen())
            page->PanelOfMask->PanelAnimation(false);
        Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(500));
        page->window()->grab().save(shot);
    }

    // Vignette, then its radius moved: a change reruns the preview but is no
    // new try.
    Pick(*page, QStringLiteral("Vignette"));
    EXPECT_TRUE(PumpShellUntil([&] { return EffectTryEvents() == triedBefore + 2; }, Quorbel::Testing::BusyMachineMs));
    // Still true after the pick; moving one slider is enough to turn it false.
    EXPECT_TRUE(page->DefoultSettings);
    ASSERT_FALSE(page->gridSettings->slider.empty());
    Controls::SliderControl* radius = page->gridSettings->slider.front();
    // The first slider carries the first name in namesSlider, so its value lands at the front of
    // defaultValue. That is why 80 is looked for there below.
    ASSERT_EQ(radius->objectName(), page->parametrs.namesSlider->front());
    radius->PropsSlider->SetValue(80);
    EXPECT_FALSE(page->DefoultSettings);
    ASSERT_TRUE(page->parametrs.defaultValue.has_value());
    EXPECT_FLOAT_EQ(page->parametrs.defaultValue->front(), 80.0f);
    ASSERT_TRUE(PumpShellUntil([&] {
        return page->ApplyBtn->isEnabled() && page->done->isEnabled() && page->Pipeline().IsIdle();
    }));
    EXPECT_TRUE(page->LastRunSucceeded());
    // An event that must not come cannot be waited for, so events run for a fixed 100 ms before
    // the count is checked again.
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(EffectTryEvents(), triedBefore + 2);

    Testing::Settle(page->ApplyBtn_Click_1());
    EXPECT_FALSE(page->ApplyBtn->isEnabled());
    EXPECT_TRUE(errors.empty());
    // This QImage only wraps the page's buffer; copy() takes the pixels out, so they stay valid
    // when Done closes the page. A row is 150 x 4 = 600 bytes, a multiple of four, so the
    // constructor needs no explicit line length.
    const QImage applied = QImage(page->working._source_images.back()->ImageBuffer().data(), 150, 100,
                                  QImage::Format_ARGB32).copy();

    page->done->click();
    // The list holds the opened photo first; a second item means that the editor has taken the
    // result.
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->LastImageFile().size() == 2; }, Quorbel::Testing::BusyMachineMs));
    const IO::WFile result = EditorPage()->LastImageFile().back();
    EXPECT_NE(result, photo);
    EXPECT_EQ(result.OriginSources, "photo-42");
    const QImage written = QImage(result.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(written.size(), QImage(photo.FileFullPath()).size());
    ASSERT_EQ(written.size(), applied.size());
    // The file may differ from the applied pixels by at most 2 per channel.
    EXPECT_LE(MaxDifference(written, applied), 2);
    // Without this a file holding the untouched photo would need only a match with applied to
    // pass; a gap above 20 shows that the effects really reached it.
    EXPECT_GT(MaxDifference(written, QImage(photo.FileFullPath()).convertToFormat(QImage::Format_ARGB32)), 20);
}

TEST_F(EffectPageTest, CloseAndDrawModeAnswers)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QString());
    Effect* page = OpenEffect(photo);
    ASSERT_NE(page, nullptr);
    Pick(*page, QStringLiteral("Sepia"));
    ASSERT_TRUE(page->IsChange());

    // Done in draw mode leaves draw mode and writes nothing; the page stays.
    page->DrawBtn->setChecked(true);
    // The toggle was set from code, so this checks that the canvas followed it before Done is
    // tried.
    ASSERT_TRUE(page->parentGridSwapChain->IsDrawMode());
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !page->DrawBtn->isChecked(); }, Quorbel::Testing::BusyMachineMs));
    // Gives a stray save or navigation 50 ms to appear before the checks that neither happened.
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(page->parentGridSwapChain->IsDrawMode());
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_EQ(EffectPage(), page);
    EXPECT_TRUE(page->done->isEnabled());

    // Close answered No keeps the page, and it can be closed again.
    discardAnswer = false;
    page->editor_close->click();
    // The counter shows that the question has been asked and answered; the page itself gives no
    // sign, since it is meant to stay.
    ASSERT_TRUE(PumpShellUntil([&] { return questions == 1; }, Quorbel::Testing::BusyMachineMs));
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(EffectPage(), page);
    // Closing must not take the scene down before the answer is yes, or the page that stays would
    // have nothing to draw.
    EXPECT_TRUE(page->parentGridSwapChain->HasScene());

    // Discard goes back with nothing in the pipe.
    discardAnswer = true;
    page->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EffectPage() == nullptr; }, Quorbel::Testing::BusyMachineMs));
    // The second close asked again: the earlier No was not remembered as an answer.
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(pipe.IsEmpty());
}

TEST_F(EffectPageTest, ResetPutsTheLastAppliedPictureBack)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QString());
    Effect* page = OpenEffect(photo);
    ASSERT_NE(page, nullptr);
    Pick(*page, QStringLiteral("Sepia"));
    Testing::Settle(page->ApplyBtn_Click_1());
    const MyImage applied = page->working._source_images.back()->Clone();
    Pick(*page, QStringLiteral("Negative"));
    ASSERT_TRUE(page->resetBtn->isEnabled());
    // Guards the check after Reset. If Negative had left the pixels equal to the applied ones, the
    // later comparison would hold even with a Reset that did nothing.
    EXPECT_FALSE(std::ranges::equal(page->working._dest_images.back()->ImageBuffer(), applied.ImageBuffer()));

    Testing::Settle(page->resetBtn_Click_1());
    // The picture in memory must match to the byte, while the drawn frame further down is allowed
    // a difference of 2.
    EXPECT_TRUE(std::ranges::equal(page->working._dest_images.back()->ImageBuffer(), applied.ImageBuffer()));
    EXPECT_FALSE(page->ApplyBtn->isEnabled());
    EXPECT_FALSE(page->resetBtn->isEnabled());
    EXPECT_FALSE(page->DrawBtn->isEnabled());
    EXPECT_EQ(page->PanelOfMask->SelectedIndex(), -1);
    // On screen, once drawn: the applied picture without the effect.
    ASSERT_TRUE(PumpShellUntil([&] { return !page->parentGridSwapChain->IsRenderPending(); }, Quorbel::Testing::BusyMachineMs));
    const QImage frame = page->parentGridSwapChain->ComposedFrame().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = QImage(applied.ImageBuffer().data(), applied.PixelWidth(), applied.PixelHeight(),
                                   QImage::Format_ARGB32).copy();
    ASSERT_EQ(frame.size(), expected.size());
    EXPECT_LE(MaxDifference(frame, expected), 2);
}

TEST_F(EffectPageTest, TheGradientHintShowsAtMostSixTimesAndNeverForNone)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QString());
    // Looks the bubble up anew at each call, so the same check covers its appearing and its
    // removal.
    const auto hint = [](Effect& page) { return page.LayoutGrid->findChild<ToolTip*>() != nullptr; };
    const auto shown = [] {
        qint32 count = 0;
        LocalStorageManager::TryGetValue(Effect::toolTipKey, count);
        return count;
    };
    Effect* page = OpenEffect(photo);
    ASSERT_NE(page, nullptr);
    // None is chosen like any other entry, but it counts as no change, leaves the draw toggle off
    // and does not use up one of the six showings.
    Pick(*page, QStringLiteral("None"));
    EXPECT_FALSE(hint(*page));
    EXPECT_FALSE(page->DrawBtn->isEnabled());
    EXPECT_FALSE(page->IsChange());
    EXPECT_EQ(shown(), 0);
    Pick(*page, QStringLiteral("Sepia"));
    EXPECT_TRUE(hint(*page));
    EXPECT_EQ(shown(), 1);
    // A bubble under the draw toggle pointing up at it, not a bar across
    // the top of the picture.
    {
        const ToolTip* tip = page->LayoutGrid->findChild<ToolTip*>();
        ASSERT_NE(tip, nullptr);
        ASSERT_TRUE(PumpShellUntil([&] { return tip->isVisible(); }, Quorbel::Testing::BusyMachineMs));
        // The bubble and the toggle have different parents, so both are mapped into the page's
        // coordinates before they are compared.
        const QRect bubble(tip->mapTo(page, QPoint(0, 0)), tip->size());
        const QRect toggle(page->DrawBtn->mapTo(page, QPoint(0, 0)), page->DrawBtn->size());
        // Arrows is indexed by ArrowPossition. The middle of the upper centre arrow must lie
        // between the toggle's left and right edges for the bubble to point at it.
        const QWidget* arrow = tip->Arrows[static_cast<int>(ArrowPossition::UpCenter)];
        const int arrowMiddle = arrow->mapTo(page, arrow->rect().center()).x();
        EXPECT_GE(arrowMiddle, toggle.left());
        EXPECT_LE(arrowMiddle, toggle.right());
        EXPECT_EQ(bubble.top(), page->LayoutGrid->mapTo(page, QPoint(0, 0)).y());
        EXPECT_GE(bubble.top(), toggle.bottom());
        EXPECT_LT(bubble.width(), page->LayoutGrid->width() / 2);
        EXPECT_TRUE(arrow->isVisibleTo(tip));
    }
    // Not again while it is open.
    Pick(*page, QStringLiteral("Vignette"));
    EXPECT_EQ(shown(), 1);
    // Apply leaves the draw toggle off: the bubble pointing at it goes, and
    // it no longer lies over the picture.
    ASSERT_TRUE(PumpShellUntil([&] {
        return page->ApplyBtn->isEnabled() && page->done->isEnabled() && page->Pipeline().IsIdle();
    }));
    Testing::Settle(page->ApplyBtn_Click_1());
    EXPECT_FALSE(page->DrawBtn->isEnabled());
    EXPECT_FALSE(hint(*page));

    // Jumps the stored count to 5 instead of opening the page again and again. The next hint makes
    // it 6, and the page after that finds 6 and shows none. The value is stored as qint32, the
    // type in which shown reads it.
    LocalStorageManager::SetValue(Effect::toolTipKey, SettingValue(qint32(5)));
    Effect* sixth = OpenEffect(photo);
    ASSERT_NE(sixth, nullptr);
    Pick(*sixth, QStringLiteral("Sepia"));
    EXPECT_TRUE(hint(*sixth));
    EXPECT_EQ(shown(), 6);
    Effect* seventh = OpenEffect(photo);
    ASSERT_NE(seventh, nullptr);
    Pick(*seventh, QStringLiteral("Sepia"));
    EXPECT_FALSE(hint(*seventh));
    EXPECT_EQ(shown(), 6);
}

TEST_F(EffectPageTest, APictureThatCannotBeOpenedIsToldAndThePageCloses)
{
    struct Case {
        const char* name;
        QByteArray content;  // empty: no file at all
    };
    // The two ways a picture can fail: the file is not there, or it is there but cannot be
    // decoded.
    for (const Case& c : {Case{"missing.png", {}}, Case{"broken.png", QByteArray("not a picture at all")}}) {
        SCOPED_TRACE(c.name);
        errors.clear();
        IO::WFile file(QStringLiteral("Photos/") + QString::fromLatin1(c.name));
        QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
        if (!c.content.isEmpty()) {
            QFile out(file.FileFullPath());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.content);
        }
        // Navigates directly because OpenEffect expects the page to become ready, which this one
        // never should.
        Frame().Navigate(QStringLiteral("Effect"),
                         QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(file)},
                                     {"DestinationPipe", pipe.Name()}});
        // The page does appear at first; the failure comes later, while it loads, and closes it.
        ASSERT_NE(EffectPage(), nullptr);
        ASSERT_TRUE(PumpShellUntil([&] { return EffectPage() == nullptr; }, Quorbel::Testing::BusyMachineMs));
        // One message per failure: errors was emptied at the top of the loop, so a second report
        // of the same picture would show.
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(pipe.IsEmpty());
        // Opened read-only: a missing picture is not created.
        EXPECT_EQ(QFileInfo::exists(file.FileFullPath()), !c.content.isEmpty());
    }
}

// Run by ctest under a FILTERWERK_ISA the effects engine refuses
// (effects/CMakeLists.txt), so that its library hands out no statics: the
// page says the engine did not start, not that the picture failed, and goes
// back with nothing sent.
TEST_F(EffectPageTest, AnEffectsEngineThatDoesNotStartIsToldAndThePageCloses)
{
    // Skipped in an ordinary run, where the engine starts and the page would stay open.
    if (qEnvironmentVariable("FILTERWERK_ISA") != QStringLiteral("avx-512")) {
        GTEST_SKIP() << "runs under FILTERWERK_ISA=avx-512 alone";
    }
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QStringLiteral("photo-engine"));
    Frame().Navigate(QStringLiteral("Effect"), QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(photo)},
                                                           {"DestinationPipe", pipe.Name()}});
    ASSERT_NE(EffectPage(), nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return EffectPage() == nullptr; }, Quorbel::Testing::BusyMachineMs));
    // Comparing the whole list also rules out a picture error reported beside this one.
    EXPECT_EQ(errors, std::vector<QString>{AppResources::error_effects_engine_not_started()});
    EXPECT_TRUE(pipe.IsEmpty());
}

TEST_F(EffectPageTest, OpeningRestoresThePassedSelection)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QString());
    struct Case {
        const char* what;
        QVariantMap parameters;
        int32_t menu;
        int32_t item;  // 0: a category only
    };
    // In the DefoultParams row the value under menu is the entry's row and the one under item its
    // category: 11 and 3 come out as category 3, entry 12, because entries count from 1. In the
    // fourth row Sepia's own category 0 replaces the passed 5.
    const Case cases[] = {
        {"preset", {{"PresetEffect", QStringLiteral("Film")}}, 0, 13},
        {"DefoultParams", {{"DefoultParams", QVariantMap{{"menu", 11}, {"item", 3}}}}, 3, 12},
        {"last category", {{"lastCategoryIndex", 2}}, 2, 0},
        {"category and effect: the effect wins",
         {{"lastCategoryIndex", 5}, {"PresetEffect", QStringLiteral("Sepia")}}, 0, 23},
        {"a category's name", {{"PresetEffect", QStringLiteral("Blur")}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Effect* page = OpenEffect(photo, c.parameters);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PanelOfMask->MenuItemIndex(), c.menu);
        EXPECT_EQ(page->_menuIndex, c.menu);
        EXPECT_EQ(page->lastCategoryIndex, c.menu);
        if (c.item != 0) {
            EXPECT_EQ(page->_menuIndexOld, c.menu);
            EXPECT_EQ(page->_itemIndexOld, c.item);
            EXPECT_EQ(page->PanelOfMask->SelectedIndex(), c.item - 1);
            EXPECT_TRUE(PumpShellUntil([&] { return page->ApplyBtn->isEnabled(); }, Quorbel::Testing::BusyMachineMs));
        } else {
            // With only a category restored, no effect counts as clicked and there is nothing to
            // apply.
            EXPECT_FALSE(page->isClickToEffect);
            EXPECT_FALSE(page->ApplyBtn->isEnabled());
        }
        // Both parameters are used up by the opening, so they cannot choose the same entry a
        // second time.
        EXPECT_TRUE(page->PresetEffect.isEmpty());
        EXPECT_TRUE(page->DefoultParams.isEmpty());
        // Leaves the page between cases, so that each opening builds its selection from its own
        // parameters alone.
        Frame().GoBack();
        ASSERT_TRUE(PumpShellUntil([&] { return EffectPage() == nullptr; }, Quorbel::Testing::BusyMachineMs));
    }
}

// A choice made while the last one still runs (here, while its category's
// pictures load) is the one the menu shows: it is taken when the running one
// ends, not dropped. Tapped as a user taps: the categories' panel, a
// category, then an entry of it at once.
TEST_F(EffectPageTest, AChoiceMadeWhileTheLastOneRunsIsTaken)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QString());
    const auto [polygonMenu, polygon] = EfectCategoris::GetEffectIndex(QStringLiteral("Polygon"));
    Effect* page = OpenEffect(photo);
    ASSERT_NE(page, nullptr);
    Effect::ChooserMenu& menu = *page->PanelOfMask;
    QTest::mouseClick(menu.buttonPanelManager, Qt::LeftButton);
    // The panel slides open; its buttons stand over the page.
    QAbstractButton* category = nullptr;
    // The search covers the whole window because the open panel is not a child of the menu strip.
    // The result is not asserted here; the null check below reports a button that never showed.
    PumpShellUntil([&] {
        for (QAbstractButton* shown :
             menu.window()->findChildren<QAbstractButton*>(QStringLiteral("category_%1").arg(polygonMenu)))
            if (shown->isVisible())
                category = shown;
        return category != nullptr;
    });
    ASSERT_NE(category, nullptr);
    QTest::mouseClick(category, Qt::LeftButton);
    // Proves that the category is still loading. No events are pumped between this click and the
    // next, so the entry is tapped inside that time; otherwise the test would pass without
    // touching the case it is about.
    ASSERT_TRUE(page->blockCategorySelector);

    QListView* const list = menu.panelOfListbox;
    const QModelIndex entry = list->model()->index(polygon - 1, 0);
    // The entry may lie outside the visible part of the list, where a click at its rectangle would
    // miss the viewport.
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    // Waits for the entry, its category and the released block together. The category alone would
    // be reached even if the tap on the entry had been dropped.
    EXPECT_TRUE(PumpShellUntil([&] {
        return page->_itemIndexOld == polygon && page->_menuIndexOld == polygonMenu && !page->blockCategorySelector
               && page->ApplyBtn->isEnabled() && page->gridSettings->isVisible();
    }, Quorbel::Testing::BusyMachineMs)) << "chosen: " << page->_menuIndexOld << "/" << page->_itemIndexOld;
    // Lets the page's selection work end before the fixture is taken down.
    Testing::Settle(page->SelectionSettled());
}

// Taps made while the page still sets itself up (its first category's
// pictures) are taken once it is ready, as the menu already shows them.
TEST_F(EffectPageTest, AChoiceMadeWhileThePageOpensIsTaken)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QString());
    const auto [polygonMenu, polygon] = EfectCategoris::GetEffectIndex(QStringLiteral("Polygon"));
    QVariantMap extra;
    extra.insert(QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(photo));
    extra.insert(QStringLiteral("DestinationPipe"), pipe.Name());
    // OpenEffect would wait until the page is ready, and the taps here have to come before that.
    Frame().Navigate(QStringLiteral("Effect"), extra);
    Effect* const page = EffectPage();
    ASSERT_NE(page, nullptr);
    Effect::ChooserMenu& menu = *page->PanelOfMask;
    QAbstractButton* category = nullptr;
    // Searches on each pass, since the button becomes visible only after some events have run.
    ASSERT_TRUE(PumpShellUntil([&] {
        // This runs on every pass of the wait, and the button toggles the panel, so it is clicked
        // only while the panel is closed. Without that test the panel would open and shut in turn.
        if (menu.buttonPanelManager->isVisible() && !menu.IsPanelOpen())
            QTest::mouseClick(menu.buttonPanelManager, Qt::LeftButton);
        for (QAbstractButton* shown :
             menu.window()->findChildren<QAbstractButton*>(QStringLiteral("category_%1").arg(polygonMenu)))
            if (shown->isVisible())
                category = shown;
        return category != nullptr;
    }));
    // The page sets itself up on its own clock: on a machine that got there
    // first, the taps below would not fall inside the set-up they are about.
    if (page->IsReady())
        GTEST_SKIP() << "the page was ready before the category showed; no tap fell inside its set-up";
    QTest::mouseClick(category, Qt::LeftButton);
    QListView* const list = menu.panelOfListbox;
    const QModelIndex entry = list->model()->index(polygon - 1, 0);
    list->scrollTo(entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    // Readiness is part of the condition: the tapped entry, not the page's own first selection,
    // must stand once the set-up has ended.
    EXPECT_TRUE(PumpShellUntil([&] {
        return page->IsReady() && page->_itemIndexOld == polygon && page->_menuIndexOld == polygonMenu
               && !page->blockCategorySelector && page->gridSettings->isVisible();
    }, Quorbel::Testing::BusyMachineMs)) << "chosen: " << page->_menuIndexOld << "/" << page->_itemIndexOld;
    Testing::Settle(page->SelectionSettled());
}

TEST_F(EffectPageTest, AFailedSaveOrApplyLeavesThePageUsable)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QString());
    Effect* page = OpenEffect(photo);
    ASSERT_NE(page, nullptr);
    Pick(*page, QStringLiteral("Sepia"));

    // No temporary folder can be made: a file stands where it would be.
    const QString temp = QFileInfo(IO::TempStream::GenerateTempFile().FileFullPath()).absolutePath();
    // Removes the folder, makes sure its parent exists, then puts a plain file at the folder's own
    // path. A folder cannot be created where a file has that name, so the save has nowhere to
    // write.
    QDir(temp).removeRecursively();
    QDir().mkpath(QFileInfo(temp).absolutePath());
    {
        QFile blocker(temp);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const auto failed = Testing::Settle(page->Save());
    // The failure comes back as a false result; the checks below make sure that the scene and both
    // buttons survive it and that it was told once.
    ASSERT_FALSE(failed.Value());
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_TRUE(page->parentGridSwapChain->HasScene());
    EXPECT_TRUE(page->done->isEnabled());
    EXPECT_TRUE(page->editor_close->isEnabled());
    EXPECT_EQ(errors.size(), 1u);

    // With the folder back the same page saves.
    ASSERT_TRUE(QFile::remove(temp));
    // Retried on the same page and not on a new one, which shows that the failed save left no
    // state behind that blocks the next.
    ASSERT_TRUE(Testing::Settle(page->Save()).Value());
    ASSERT_FALSE(pipe.IsEmpty());
    EXPECT_EQ(QImageReader(pipe.Read().FileFullPath()).size(), QSize(150, 100));

    // An apply that cannot render gives its buttons back.
    Effect* second = OpenEffect(photo);
    ASSERT_NE(second, nullptr);
    Pick(*second, QStringLiteral("Sepia"));
    // Takes the drawing away from under a page that already shows an effect, so that Apply and the
    // later preview both fail to render.
    second->parentGridSwapChain->DisposeDrawing();
    Testing::Settle(second->ApplyBtn_Click_1());
    EXPECT_TRUE(second->ApplyBtn->isEnabled());
    EXPECT_TRUE(second->resetBtn->isEnabled());
    // One error from the failed save and one from this apply; the successful save between them
    // added none.
    EXPECT_EQ(errors.size(), 2u);

    // A try whose preview fails is not reported, and the page can be left.
    if (!AnalyticsManager::Instance().SessionStart) {
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }, Quorbel::Testing::BusyMachineMs));
    }
    const int tried = EffectTryEvents();
    const auto [m, i] = EfectCategoris::GetEffectIndex(QStringLiteral("Negative"));
    // Pick is not used here, because it waits for an enabled Apply button after a preview that
    // ran.
    second->PanelOfMask->SetSelectedItemState(i - 1, m);
    Testing::Settle(second->SelectionSettled());
    EXPECT_FALSE(second->LastRunSucceeded());
    // The count must stay the same, so a fixed wait gives a late report the time to arrive.
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(EffectTryEvents(), tried);
    EXPECT_TRUE(second->done->isEnabled());
    EXPECT_TRUE(second->editor_close->isEnabled());
}

TEST_F(EffectPageTest, ToolEntriesOpenTheirPageOnTheCurrentResult)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QStringLiteral("photo-7"));
    Effect* page = OpenEffect(photo);
    ASSERT_NE(page, nullptr);
    Pick(*page, QStringLiteral("Sepia"));
    const auto [m, i] = EfectCategoris::GetEffectIndex(QStringLiteral("Tiny Planet"));
    // A tool entry opens a page instead of running a preview, so the test waits for the new page
    // and not for an enabled Apply.
    page->PanelOfMask->SetSelectedItemState(i - 1, m);
    ASSERT_TRUE(PumpShellUntil([&] { return dynamic_cast<ProbeTool*>(Frame().Content()) != nullptr; }, Quorbel::Testing::BusyMachineMs));
    // ProbeTool has no Q_OBJECT macro, so qobject_cast cannot be used and dynamic_cast finds it.
    auto* tool = dynamic_cast<ProbeTool*>(Frame().Content());
    ASSERT_TRUE(tool->DestinationPipe.has_value());
    // The tool answers into the effect page's own return pipe, so its picture comes back to this
    // page and does not go straight to whoever opened it.
    EXPECT_EQ(tool->DestinationPipe->Name(), Effect::ComponentReturnImagePipe().Name());
    // The tool receives the current picture in a file that still names the first photo's origin
    // and keeps the full 150 x 100 size.
    EXPECT_EQ(tool->SourceImageFile.OriginSources, "photo-7");
    EXPECT_EQ(QImageReader(tool->SourceImageFile.FileFullPath()).size(), QSize(150, 100));

    // The tool answers and goes back: the page works on its answer, which
    // counts as a change even when nothing more is done.
    QImage answer(150, 100, QImage::Format_ARGB32);
    // One flat colour, so nearly equal pixels in the saved file can only have come from the
    // answer.
    answer.fill(qRgb(200, 40, 10));
    IO::WFile answered(QStringLiteral("Photos/answer.png"));
    ASSERT_TRUE(answer.save(answered.FileFullPath()));
    // Written before going back, so that the answer is already waiting when the returning page
    // sets itself up. The page empties the pipe, which the check below confirms; a picture left
    // there could be taken for the answer of a later tool.
    Effect::ComponentReturnImagePipe().Write(answered);
    ASSERT_TRUE(Frame().GoBack());
    Effect* back = EffectPage();
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return back->IsReady(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_TRUE(Effect::ComponentReturnImagePipe().IsEmpty());
    EXPECT_TRUE(back->IsChange());
    // Saved with no pick in between, so the tool's answer alone has to be enough for a result.
    ASSERT_TRUE(Testing::Settle(back->Save()).Value());
    ASSERT_FALSE(pipe.IsEmpty());
    const IO::WFile saved = pipe.Read();
    // The result is a file of its own; the photo that the page was opened on is not handed back.
    EXPECT_NE(saved, photo);
    EXPECT_LE(MaxDifference(QImage(saved.FileFullPath()).convertToFormat(QImage::Format_ARGB32), answer), 2);
}

}  // namespace
}  // namespace Quorbel::Editor::Effects
