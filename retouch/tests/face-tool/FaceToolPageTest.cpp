// The face tool in the running shell: reached through the editor's Face
// button, an effect painted in and handed back; the menu, its preselections
// and presets; reset; the brush controls; draw mode on Done and Close; and
// pictures that cannot be opened.
#include "retouch/tests/face-tool/FaceToolTestSupport.h"

#include "controls/panels/BlendControl.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "editor/toolpages/SideAdSections.h"
#include "effects-core/tests/RecordingEffectsEngine.h"
#include "effects/menu/MyItem.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "core/files/TempStream.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "shell/widgets/LoadingControl.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "editor/tests/support/SideBanners.h"

#include <QAccessible>
#include <QFrame>
#include <QImageReader>
#include <QLayout>
#include <QToolButton>

#include <atomic>
#include <thread>
#include <variant>

namespace Quorbel::Editor::FaceTool::Testing {
namespace {

using Effects::MaskTool;
using MyImage = Effects::MyImage;

// Save answers true only when a result was handed back, so the two Done steps differ: the first
// gives false and keeps the page, the second brings the editor back with a new file.
TEST_F(FaceToolTest, FaceFixIsPaintedInThroughTheEditorAndHandedBackAtTheSourceSize)
{
    // Analytics events are kept once a session runs.
    if (!AnalyticsManager::Instance().SessionStart) {
        // The manager is a single shared instance, so a test run earlier in the same process may
        // have started the session already.
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
    }
    const IO::WFile photo = CopyPhoto(QStringLiteral("coffee.png"), QStringLiteral("photo-7"));
    FaceTool* page = OpenThroughEditor(photo);
    ASSERT_NE(page, nullptr);
    // The file the editor handed over is the reference here, not the copied photo, because the
    // result's origin and pixels are compared with what the face tool really received.
    const IO::WFile handed = page->SourceImageFile;
    const QImage source = QImage(handed.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(source.size(), QSize(150, 100));
    // These counters are shared and are not reset by the fixture, so only their growth from this
    // point is checked.
    const int triedBefore = EditorComponent::Photo_Info().effects_tried;
    const int appliedBefore = EditorComponent::Photo_Info().effects_applied;

    Pick(*page, FaceCatalogue::FaceFix);
    Effects::EffectPreview& preview = *page->parentGridSwapChain;
    // The effect starts hidden everywhere and the brush paints it in.
    EXPECT_TRUE(preview.ClickCorectionEffects());
    EXPECT_TRUE(page->DrawBtn->isChecked());
    EXPECT_FALSE(page->DragBtn->isChecked());
    EXPECT_TRUE(page->MaskBtn->isChecked());
    EXPECT_EQ(preview.CheckedTool(), MaskTool::Draw);
    EXPECT_EQ(EditorComponent::Photo_Info().effects_tried, triedBefore + 1);
    // A frame has to be rendered before it is read, otherwise ComposedFrame would show the state
    // of an earlier rendering.
    preview.CompositionTarget_Rendering();
    const QImage before = preview.ComposedFrame();
    int shownDifference = 0;
    // Every third row and column gives 34 x 50 = 1700 samples over the whole picture. A difference
    // of one level per channel is allowed for rounding.
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 150; x += 3)
            shownDifference = std::max(shownDifference, ChannelDifference(before.pixel(x, y), source.pixel(x, y)));
    EXPECT_LE(shownDifference, 1) << "nothing painted yet: the picture shows unchanged";

    Stroke(preview, 50, 20, 130);
    // The button must be enabled by the stroke, as there is now something to apply.
    ASSERT_TRUE(page->ApplyBtn->isEnabled());

    // Done in draw mode applies the painting to its end and stays.
    auto firstDone = page->Save();
    // False here means the page was not left. The empty pipe and the unchanged page pointer below
    // tell it apart from a result handed back.
    EXPECT_FALSE(Quorbel::Testing::Settle(firstDone).Value());
    EXPECT_FALSE(page->DrawBtn->isChecked());
    EXPECT_TRUE(page->DragBtn->isChecked());
    EXPECT_TRUE(page->isApply);
    EXPECT_EQ(FacePage(), page);
    EXPECT_TRUE(pipe.IsEmpty());
    const QImage applied = ImageOf(*page->working._source_images.back());
    int appliedDifference = 0;
    // The stroke runs from 20 to 130, and only columns 40 to 109 are read, so the soft ends of the
    // brush play no part.
    for (int x = 40; x < 110; ++x)
        appliedDifference = std::max(appliedDifference, ChannelDifference(applied.pixel(x, 50), source.pixel(x, 50)));
    EXPECT_GT(appliedDifference, 8) << "the first Done has applied the painting";

    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::EditorHolds(2); }, 20000));
    const IO::WFile result = Quorbel::Testing::ShownEditor()->ShownFile();
    // The result's origin text only has to contain the one handed in, so text added around it does
    // not break the check.
    EXPECT_TRUE(result.OriginSources.contains(handed.OriginSources)) << result.OriginSources.toStdString();
    QImageReader reader(result.FileFullPath());
    EXPECT_EQ(reader.format(), "png");
    const QImage out = QImage(result.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(out.size(), source.size());
    // Blurred under the stroke, untouched far from it.
    int under = 0;
    int away = 0;
    for (int x = 40; x < 110; ++x) {
        // The largest difference along the stroke's row has to be high, while the largest on rows
        // 2 and 97, about 47 rows away, has to stay within rounding. An effect spread over the
        // whole picture would fail the second check.
        under = std::max(under, ChannelDifference(out.pixel(x, 50), source.pixel(x, 50)));
        away = std::max({away, ChannelDifference(out.pixel(x, 2), source.pixel(x, 2)),
                         ChannelDifference(out.pixel(x, 97), source.pixel(x, 97))});
    }
    EXPECT_GT(under, 8);
    EXPECT_LE(away, 1);

    // The apply and the save each count once, with the settings as chosen.
    EXPECT_EQ(EditorComponent::Photo_Info().effects_applied, appliedBefore + 2);
    QStringList applies;
    // The quotes around effect_apply keep out longer event names that merely contain it; the
    // effect's name then narrows the list to Face Fix.
    for (const QString& event : CrashlyticsManager::Instance().eventsList()) {
        if (event.contains(QStringLiteral("\"effect_apply\"")) && event.contains(QStringLiteral("effect_face_fix")))
            applies << event;
    }
    // Two events match the counter's growth of two: one from the Done that applied the painting,
    // one from the Done that saved.
    ASSERT_EQ(applies.size(), 2) << applies.join('\n').toStdString();
    for (const QString& event : applies)
        EXPECT_TRUE(event.contains(QStringLiteral("\"is_settings_changed\":true"))) << event.toStdString();
}

TEST_F(FaceToolTest, AFailedSaveKeepsTheDrawingSaysSoAndCanBeTriedAgain)
{
    FaceTool* page = OpenStraight(CopyPhoto(QStringLiteral("fails.png"), {}));
    ASSERT_NE(page, nullptr);
    Pick(*page, FaceCatalogue::FaceFix);
    Stroke(*page->parentGridSwapChain, 50, 20, 130);
    // Draw mode has to be left first. In draw mode Save applies the painting and answers false
    // anyway, so a false answer below would not prove that the write failed.
    page->DragBtn->click();
    ASSERT_FALSE(page->DrawBtn->isChecked());
    // The result's file goes under a file, where no file can be made.
    QFile blocker(IO::WFile(IO::TempStream::GenerateTempFilePath(QStringLiteral("blocker"))).FileFullPath());
    // The folder is made first, since opening a file for writing does not create its parent
    // folders.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(blocker).absolutePath()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IO::TempStream::TempFileNameGenerator = [] { return QStringLiteral("blocker/result.png"); };
    EXPECT_FALSE(Quorbel::Testing::Settle(page->Save()).Value());
    // The generator is a static that TearDown does not reset, so it is put back here. The check
    // before it is an EXPECT, which does not leave the test, so this line is still reached when
    // that check fails.
    IO::TempStream::TempFileNameGenerator = nullptr;
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(pipe.IsEmpty());
    EXPECT_TRUE(page->parentGridSwapChain->HasScene());
    // One stroke makes one history entry; a count of 0 would mean the failed save had thrown the
    // painting away.
    EXPECT_EQ(page->parentGridSwapChain->MaskHistoryCount(), 1u) << "the painting is still there";
    EXPECT_TRUE(page->done->isEnabled());
    // The second Save runs on the same page with no new stroke, so it has to work from what the
    // failed one kept.
    ASSERT_TRUE(Quorbel::Testing::Settle(page->Save()).Value());
    ASSERT_FALSE(pipe.IsEmpty());
    EXPECT_TRUE(QFileInfo::exists(pipe.Read().FileFullPath()));
}

TEST_F(FaceToolTest, TheMenuListsSixPackagedEntriesAndItsPicturesChangeNoPageState)
{
    FaceTool* page = OpenStraight(CopyPhoto(QStringLiteral("menu.png"), {}));
    ASSERT_NE(page, nullptr);
    const auto& menus = page->PanelOfMask->MyItems();
    ASSERT_EQ(menus.size(), 1u);
    const auto& items = menus.front()->Items;
    ASSERT_EQ(items.size(), 6u);
    // The flag tells whether the entry has settings of its own. The order matters as well, since
    // each entry's index is compared with its place in this list.
    const std::vector<std::pair<QString, bool>> expected = {
        {FaceCatalogue::BlemishFix, false}, {FaceCatalogue::RedEye, false}, {FaceCatalogue::ColorEye, false},
        {FaceCatalogue::FaceFix, true},     {FaceCatalogue::Suntan, true},  {FaceCatalogue::TeethWhiten, false},
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].first.toStdString());
        EXPECT_EQ(items[i]->Text(), expected[i].first);
        EXPECT_EQ(items[i]->Index(), int32_t(i));
        EXPECT_EQ(items[i]->ImageSource().size(), QSize(80, 80));
        // The mark shows on a selected entry that has settings.
        items[i]->SetSelected(true);
        EXPECT_EQ(items[i]->HasSettings() == Platform::Visibility::Visible, expected[i].second);
        items[i]->SetSelected(false);
    }
    // Marking single entries as selected in the loop above must not count as a selection in the
    // panel.
    EXPECT_EQ(page->PanelOfMask->SelectedIndex(), -1);
    // Making the pictures ran every preset, Suntan's included, on sets of
    // its own.
    EXPECT_FALSE(page->sunlesstanIsworq);
    // Picking Suntan on the page turns on both this flag and the one above, so either would show a
    // preset that had run on the page's own settings.
    EXPECT_FALSE(page->parametrs.mipmapMode);
    EXPECT_FALSE(page->gridSettings->isVisibleTo(page));
    EXPECT_FALSE(page->parametrs.brush);
    EXPECT_FALSE(page->parametrs.isNoteSetings);

    // The shown menu tapped again makes no second pass.
    items[0]->SetImageSource(QImage());
    // The arguments are the item and then the menu, so this shows menu 0 with no item chosen. The
    // picture cleared just before serves as a marker: a second pass would fill it again.
    page->PanelOfMask->SetSelectedItemState(-1, 0);
    Quorbel::Testing::Settle(page->SelectionSettled());
    EXPECT_TRUE(items[0]->ImageSource().isNull());
}

struct PreselectionCase {
    // The name also becomes the photo's file name, so it has to be unique among the cases:
    // QFile::copy does not overwrite an existing file.
    const char* name;
    // These entries are merged into the navigation parameters next to the source file and the
    // pipe.
    QVariantMap extra;
    int32_t position;  // -1: nothing selected
};

TEST_F(FaceToolTest, APreselectionActsAsATapAndABrokenOneSelectsNothing)
{
    // For a working pair the menu number is the strip position, so menu 3 with item 0 selects
    // position 3. The last four cases each break one condition: an unknown preset, a missing key,
    // position 9 in a strip of six, and an item its menu does not have.
    const std::vector<PreselectionCase> cases = {
        {"preset Suntan", {{"PresetEffect", "Suntan"}}, 4},
        {"menu 3 item 0", {{"DefoultParams", QVariantMap{{"menu", 3}, {"item", 0}}}}, 3},
        {"preset not in the menu", {{"PresetEffect", "Sepia"}}, -1},
        {"no item key", {{"DefoultParams", QVariantMap{{"menu", 3}}}}, -1},
        {"position outside the menu", {{"DefoultParams", QVariantMap{{"menu", 9}, {"item", 0}}}}, -1},
        {"menu outside the catalogue", {{"DefoultParams", QVariantMap{{"menu", 0}, {"item", 2}}}}, -1},
    };
    // The editor is opened first so that going back at the end of each pass has a page to return
    // to.
    Quorbel::Testing::OpenEditorWith(CopyPhoto(QStringLiteral("editor.png"), {}));
    for (const PreselectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        FaceTool* page = OpenStraight(CopyPhoto(QString::fromLatin1(c.name) + ".png", {}), c.extra);
        ASSERT_NE(page, nullptr);
        // The page can be ready while the preselected effect's preview is still running, so the
        // pipeline is waited for as well.
        ASSERT_TRUE(PumpShellUntil([&] { return page->Pipeline().IsIdle(); }, 20000));
        EXPECT_EQ(page->PanelOfMask->SelectedIndex(), c.position);
        // The stored index counts from 1 and keeps 0 for none: Suntan at position 4 gives 5, and
        // -1 gives 0.
        EXPECT_EQ(page->_itemIndexOld, c.position + 1);
        EXPECT_EQ(page->DrawBtn->isChecked(), c.position >= 0);
        EXPECT_EQ(page->IsChange(), c.position >= 0) << "a preview was tried";
        EXPECT_TRUE(errors.empty());
        EXPECT_TRUE(page->DefoultParams.isEmpty() && page->PresetEffect.isEmpty()) << "each is used once";
        page->SetIsChange(false);
        Frame().GoBack();
        // The next pass navigates from the editor, so the return has to be complete before the
        // loop goes on.
        ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }));
    }
}

TEST_F(FaceToolTest, ThePaintedEffectsReachTheEngineWithTheirSettingsAndBrushes)
{
    Tests::RecordingEffectsEngine engine;
    // The engine is replaced before the page opens, so its calls are recorded from the start. The
    // function refers to the local recorder and is dropped in TearDown.
    FaceTool::Engine = [&engine] { return static_cast<Filterwerk::IEffectsWrapperStatics*>(&engine); };
    FaceTool* page = OpenStraight(CopyPhoto(QStringLiteral("tones.png"), {}));
    ASSERT_NE(page, nullptr);
    Effects::EffectPreview& preview = *page->parentGridSwapChain;
    // The call is returned by value, so later recordings do not disturb the copy. With nothing
    // recorded it reports a failure and gives an empty call instead of reading the back of an
    // empty list.
    const auto lastCall = [&engine] {
        EXPECT_FALSE(engine.calls.empty());
        return engine.calls.empty() ? Tests::EngineCall{} : engine.calls.back();
    };
    // A missing argument gives -1, which none of the expected values equals, so a call that is too
    // short fails the comparison instead of reading past the end. An argument that is not a double
    // makes std::get throw.
    const auto number = [](const Tests::EngineCall& call, std::size_t i) {
        return i < call.args.size() ? std::get<double>(call.args[i].value) : -1.0;
    };

    Pick(*page, FaceCatalogue::Suntan);
    EXPECT_TRUE(page->sunlesstanIsworq);
    EXPECT_TRUE(page->parametrs.mipmapMode);
    // Suntan offers tones in place of the blend control, so that part of the panel has to be
    // hidden.
    EXPECT_FALSE(page->gridSettings->Blend->isVisibleTo(page->gridSettings));
    ASSERT_EQ(page->gridSettings->rBtn.size(), 5u);
    // Each tone shows its colour alone: a screen reader hears which it is.
    QStringList tones;
    for (QAbstractButton* const tone : page->gridSettings->rBtn) {
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(tone);
        // This is an ASSERT because the pointer is used on the next line.
        ASSERT_TRUE(accessible);
        tones << accessible->text(QAccessible::Name);
    }
    EXPECT_EQ(tones, QStringList({QStringLiteral("Color 1"), QStringLiteral("Color 2"), QStringLiteral("Color 3"),
                                  QStringLiteral("Color 4"), QStringLiteral("Color 5")}));
    EXPECT_EQ(lastCall().name, "effect_sunlesstan");
    page->gridSettings->rBtn[2]->click();
    // Idle alone could still be true before the click has started its preview, so the wait also
    // needs the new value. Argument 6 is the tone counted from zero: the third swatch, rBtn[2],
    // gives 2.
    ASSERT_TRUE(PumpShellUntil([&] { return page->Pipeline().IsIdle() && number(lastCall(), 6) == 2; }, 20000));
    EXPECT_EQ(number(lastCall(), 7), 0) << "fade";
    // Choosing a tone by hand moves the settings away from the preset, so the flag for default
    // settings has to fall.
    EXPECT_FALSE(page->DefoultSettings);

    Pick(*page, FaceCatalogue::TeethWhiten);
    EXPECT_EQ(lastCall().name, "effect_teethWhiten");
    EXPECT_TRUE(page->DrawBtn->isChecked());
    EXPECT_TRUE(page->DrawBtn->isEnabled());
    EXPECT_TRUE(preview.ClickCorectionEffects()) << "between painted effects the mask stays prepared";
    // The preset moves the panel's sliders quietly: the brush keeps the
    // preset's width instead of the panel's own rule for its slider.
    EXPECT_NEAR(preview.BrushInfo().BrushWidth, 20 / preview.FitScale() / preview.Zoom(), 1e-4);
    // The soft edge is half the brush width times what the hardness slider leaves to 100. With a
    // fit scale of 2 and a zoom of 2, size 20 gives a width of 5, and hardness 85 leaves 15
    // percent, so 5 * 0.5 * 0.15 = 0.375 picture pixels.
    EXPECT_NEAR(preview.BrushInfo().BrushHardness, 20 / preview.FitScale() / preview.Zoom() * 0.5 * 15 / 100, 1e-4);
    EXPECT_DOUBLE_EQ(preview.BrushControl()->Hardness(), 85);
    EXPECT_DOUBLE_EQ(preview.BrushControl()->Size(), 20);

    Pick(*page, FaceCatalogue::FaceFix);
    EXPECT_EQ(lastCall().name, "effect_smartblur");
    EXPECT_EQ(number(lastCall(), 6), 15);
    EXPECT_EQ(number(lastCall(), 7), 60);

    // Back on Suntan the tone chosen before is still the one painted, and
    // the swatch that shows as chosen is that tone's, not the first.
    Pick(*page, FaceCatalogue::Suntan);
    ASSERT_TRUE(PumpShellUntil([&] { return page->Pipeline().IsIdle(); }, 20000));
    EXPECT_EQ(lastCall().name, "effect_sunlesstan");
    EXPECT_EQ(number(lastCall(), 6), 2);
    // The size is asserted again because an empty list would let the loop below pass without
    // checking a single swatch.
    ASSERT_EQ(page->gridSettings->rBtn.size(), 5u);
    for (std::size_t i = 0; i < page->gridSettings->rBtn.size(); ++i)
        EXPECT_EQ(page->gridSettings->rBtn[i]->isChecked(), i == 2) << i;
}

TEST_F(FaceToolTest, TheSideBannersShowOnlyInWindowsWiderThan1344)
{
    FaceTool* page = OpenStraight(CopyPhoto(QStringLiteral("ads.png"), {}));
    ASSERT_NE(page, nullptr);
    Quorbel::Testing::ExpectSideBannersFollowTheWindow(*page);
}

TEST_F(FaceToolTest, AnEngineThatCannotBeLoadedIsToldAndThePageStaysUsable)
{
    // The return type has to be written out: a lambda that only throws would be deduced as
    // returning void and would not fit the engine hook.
    FaceTool::Engine = []() -> Filterwerk::IEffectsWrapperStatics* {
        throw std::runtime_error("the effects engine is missing");
    };
    // Opening still has to reach the ready state, although the engine hook throws whenever it is
    // called.
    FaceTool* page = OpenStraight(CopyPhoto(QStringLiteral("no-engine.png"), {}));
    ASSERT_NE(page, nullptr);
    Pick(*page, FaceCatalogue::FaceFix);
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }, 5000));
    // The list is not cleared after opening, so this count covers the opening and the pick
    // together: the user is told once, not once for each attempt.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(page->loadingControl->isVisible());
    EXPECT_TRUE(page->done->isEnabled());
    EXPECT_TRUE(page->editor_close->isEnabled());
}

TEST_F(FaceToolTest, ResetGoesBackToNoneAndSaveThenHandsBackTheSourceFile)
{
    const IO::WFile photo = CopyPhoto(QStringLiteral("reset.png"), QStringLiteral("photo-3"));
    // The editor and the face tool get the same file, which lets the last check compare the result
    // with the photo itself.
    Quorbel::Testing::OpenEditorWith(photo);
    FaceTool* page = OpenStraight(photo);
    ASSERT_NE(page, nullptr);
    Pick(*page, FaceCatalogue::FaceFix);
    Stroke(*page->parentGridSwapChain, 50, 20, 130);
    Quorbel::Testing::Settle(page->ApplyBtn_Click_1());
    ASSERT_TRUE(page->isApply);
    // The clone keeps the applied pixels apart from the working list, whose content the reset
    // changes.
    const auto applied = page->working._source_images.back()->Clone();
    EXPECT_TRUE(page->resetBtn->isEnabled());

    Quorbel::Testing::Settle(page->resetBtn_Click_1());
    // Index 0 stands for None, the state with no effect chosen.
    EXPECT_EQ(page->_itemIndex, 0);
    EXPECT_FALSE(page->IsChange());
    EXPECT_FALSE(page->isApply);
    EXPECT_TRUE(page->clikcToNoun);
    EXPECT_FALSE(page->DrawBtn->isChecked());
    EXPECT_FALSE(page->parentGridSwapChain->ClickCorectionEffects());
    const QImage origin = QImage(photo.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    const QImage now = ImageOf(*page->working._source_images.back());
    // The applied picture must differ from the current one; otherwise equality with the original
    // would hold even if the reset had done nothing.
    EXPECT_NE(ImageOf(applied), now);
    EXPECT_EQ(now, origin);

    ASSERT_TRUE(Quorbel::Testing::Settle(page->Save()).Value());
    ASSERT_FALSE(pipe.IsEmpty());
    // With no effect left, Save still answers true, but it hands over the source file itself and
    // not a newly written copy.
    EXPECT_EQ(pipe.Read(), photo);
}

TEST_F(FaceToolTest, BrushControlsUndoRefreshAndTheModeButtons)
{
    FaceTool* page = OpenStraight(CopyPhoto(QStringLiteral("brush.png"), {}));
    ASSERT_NE(page, nullptr);
    Effects::EffectPreview& preview = *page->parentGridSwapChain;
    Pick(*page, FaceCatalogue::FaceFix);
    // Rendering first makes each grabbed picture reflect the strokes and clicks made just before
    // it.
    const auto frame = [&] {
        preview.CompositionTarget_Rendering();
        return preview.ComposedFrame();
    };
    const QImage hidden = frame();
    Stroke(preview, 25, 20, 130);
    const QImage one = frame();
    Stroke(preview, 75, 20, 130);
    ASSERT_EQ(preview.MaskHistoryCount(), 2u);
    // The second stroke has to change the picture, or the comparison after the undo would prove
    // nothing.
    ASSERT_NE(frame(), one);
    page->drawUndo->click();
    EXPECT_EQ(preview.MaskHistoryCount(), 1u);
    EXPECT_EQ(frame(), one) << "undo leaves exactly the first stroke";

    // Refresh on an inverted entry goes back to its inverted start.
    page->OriginalBtn->click();
    ASSERT_TRUE(page->OriginalBtn->isChecked());
    page->clearBtn->click();
    // One stroke was still in the history, so equality with the first frame shows that it was
    // cleared along with the switched mode.
    EXPECT_EQ(frame(), hidden);
    EXPECT_TRUE(page->MaskBtn->isChecked());
    EXPECT_EQ(preview.CheckedTool(), MaskTool::Draw);

    // The mode the panel opened on: one click on it opens the brush panel
    // and the next closes it.
    EXPECT_FALSE(preview.IsOptionPanelShown());
    page->MaskBtn->click();
    EXPECT_TRUE(preview.IsOptionPanelShown());
    page->MaskBtn->click();
    EXPECT_FALSE(preview.IsOptionPanelShown());

    // Move and Draw: one of them is always on.
    page->DragBtn->click();
    EXPECT_TRUE(page->DragBtn->isChecked());
    EXPECT_FALSE(page->DrawBtn->isChecked());
    // A second click on a checked button would normally uncheck it, so the page has to keep it on
    // until the other mode is chosen.
    page->DragBtn->click();
    EXPECT_TRUE(page->DragBtn->isChecked()) << "Move cannot be unchecked alone";
    page->DrawBtn->click();
    EXPECT_TRUE(page->DrawBtn->isChecked());
    EXPECT_FALSE(page->DragBtn->isChecked());
}

TEST_F(FaceToolTest, ThePaintedEffectsOpenInDrawAndTheirStrokesPaintTheEffectIn)
{
    FaceTool* page = OpenThroughEditor(CopyPhoto(QStringLiteral("modes.png"), {}));
    ASSERT_NE(page, nullptr);
    // Nothing is applied in this test, so this first picture stays the reference for every case,
    // including those after a sub-tool's unedited answer.
    const QImage source = ImageOf(*page->working._source_images.back());
    // Each painted effect as it is reached: first, after another one, after
    // None, and after a sub-tool has answered.
    enum class Before { Nothing, None, SubTool };
    // The cases share one page and run in order, so each starts from what the previous effect left
    // behind unless a reset or a sub-tool comes between.
    struct Case {
        const QString& title;
        Before before;
    } const cases[] = {
        {FaceCatalogue::Suntan, Before::Nothing},   {FaceCatalogue::TeethWhiten, Before::Nothing},
        {FaceCatalogue::FaceFix, Before::Nothing},  {FaceCatalogue::Suntan, Before::None},
        {FaceCatalogue::TeethWhiten, Before::None}, {FaceCatalogue::FaceFix, Before::SubTool},
        {FaceCatalogue::Suntan, Before::SubTool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.title.toStdString() << " after " << int(c.before));
        if (c.before == Before::None) {
            Quorbel::Testing::Settle(page->resetBtn_Click_1());
            ASSERT_FALSE(page->DrawBtn->isChecked());
        } else if (c.before == Before::SubTool) {
            Pick(*page, FaceCatalogue::RedEye);
            ASSERT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == "RedEye_Page"; }, 20000));
            auto* tool = qobject_cast<Effects::PointRetouchPage*>(Frame().Content());
            ASSERT_NE(tool, nullptr);
            ASSERT_TRUE(PumpShellUntil([&] { return tool->IsLoaded(); }, 20000));
            tool->done->click();
            // The page pointer is replaced here, and the preview reference below is taken inside
            // the loop for the same reason.
            page = WaitReady();
            ASSERT_NE(page, nullptr);
        }
        Pick(*page, c.title);
        Effects::EffectPreview& preview = *page->parentGridSwapChain;
        ASSERT_TRUE(page->DrawBtn->isChecked());
        EXPECT_TRUE(page->MaskBtn->isChecked()) << "Draw shows on";
        EXPECT_FALSE(page->OriginalBtn->isChecked());
        EXPECT_EQ(preview.CheckedTool(), MaskTool::Draw);
        EXPECT_FALSE(preview.BrushInfo().IsDraw) << "strokes take the mask away";
        preview.CompositionTarget_Rendering();
        const QImage hidden = preview.ComposedFrame();
        Stroke(preview, 50, 10, 140);
        preview.CompositionTarget_Rendering();
        const QImage painted = preview.ComposedFrame();
        int inStroke = 0;
        int beside = 0;
        for (int x = 40; x < 110; ++x) {
            // Under the stroke the picture is compared with the frame grabbed just before
            // painting, so the difference comes from this stroke alone. Row 2 is compared with the
            // source, so an effect that shows without painting is noticed too.
            inStroke = std::max(inStroke, ChannelDifference(painted.pixel(x, 50), hidden.pixel(x, 50)));
            beside = std::max(beside, ChannelDifference(painted.pixel(x, 2), source.pixel(x, 2)));
        }
        EXPECT_GT(inStroke, 2) << "the stroke shows the effect";
        EXPECT_LE(beside, 1) << "away from it the effect stays hidden";
    }
}

TEST_F(FaceToolTest, CloseInDrawModeOrDuringAPreviewKeepsThePage)
{
    FaceTool* page = OpenStraight(CopyPhoto(QStringLiteral("close.png"), {}));
    ASSERT_NE(page, nullptr);
    Pick(*page, FaceCatalogue::FaceFix);
    Stroke(*page->parentGridSwapChain, 50, 20, 130);
    ASSERT_TRUE(page->DrawBtn->isChecked());
    // Close in draw mode only drops the painting and leaves draw mode. It answers false because
    // the page stays, and the question count checked further down shows that it asked nothing.
    EXPECT_FALSE(Quorbel::Testing::Settle(page->Close()).Value());
    EXPECT_FALSE(page->DrawBtn->isChecked());
    EXPECT_EQ(page->parentGridSwapChain->MaskHistoryCount(), 0u) << "the painting is cleared";
    EXPECT_EQ(FacePage(), page);

    // A preview under way: Close does nothing. The page's run waits behind
    // one that holds the pipeline until it is cancelled.
    Effects::EffectPreviewPipeline::Request holding;
    holding.sources = page->working._source_images;
    // The holding run gets copies as its results, so the page's own buffers are not its output.
    holding.results = Effects::Mipmap::CopyListBuffers(holding.sources);
    // The flag is set by the run on another thread while this one pumps the shell, hence the
    // atomic.
    std::atomic<bool> held = false;
    holding.runLevel = [&held](const MyImage&, MyImage&, Parametrs&, const CancellationToken& token, int32_t) {
        held = true;
        // The run ends only through cancellation, so the pipeline stays occupied for as long as
        // nobody cancels it.
        while (!token.IsCancellationRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    auto holder = page->Pipeline().RunAsync(holding);
    // Waiting until the holder has really started makes sure that the page's preview finds the
    // pipeline taken.
    ASSERT_TRUE(PumpShellUntil([&] { return held.load(); }));
    auto previewing = page->AsincApplyEffectShout();
    EXPECT_FALSE(page->editor_close->isEnabled());
    // Close is called directly, because a click on the disabled button would not reach it at all.
    EXPECT_FALSE(Quorbel::Testing::Settle(page->Close()).Value());
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(Quorbel::Testing::Settle(previewing).Value().succeeded);
    // False marks the holder as cancelled, while the page's own run above ended well. Settling it
    // here also keeps the captured flag alive until the run is over.
    EXPECT_FALSE(Quorbel::Testing::Settle(holder).Value());
    EXPECT_TRUE(page->editor_close->isEnabled());
    EXPECT_EQ(FacePage(), page);
}

TEST_F(FaceToolTest, APictureThatCannotBeOpenedIsToldAndThePageGoesBack)
{
    Quorbel::Testing::OpenEditorWith(CopyPhoto(QStringLiteral("editor.png"), {}));
    // The two files fail at different steps: the first does not exist, the second exists but
    // cannot be decoded.
    const std::vector<IO::WFile> unreadable = {IO::WFile(QStringLiteral("Photos/missing.png")),
                                               Quorbel::Testing::WriteNotAPicture(QStringLiteral("broken.png"))};
    for (const IO::WFile& file : unreadable) {
        SCOPED_TRACE(file.FilePath().toStdString());
        // The list belongs to the fixture and lasts for the whole test, so it is emptied to count
        // each file's message separately.
        errors.clear();
        // OpenStraight is not used here, since it waits for a face tool that becomes ready, and
        // this one goes back instead.
        Frame().Navigate(QStringLiteral("FaceTool"),
                         QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(file)},
                                     {"DestinationPipe", pipe.Name()}});
        ASSERT_TRUE(PumpShellUntil([&] { return Quorbel::Testing::ShownEditor() != nullptr; }, 20000));
        EXPECT_EQ(errors.size(), 1u);
        // The opener must not receive a result from a page that never had a picture.
        EXPECT_TRUE(pipe.IsEmpty());
    }
}

}  // namespace
}  // namespace Quorbel::Editor::FaceTool::Testing
