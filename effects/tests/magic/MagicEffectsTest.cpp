// The online effects page through the real editor against a local stand-in of
// the service: what a pick shows, the fade, the result Done hands back, and
// overlapping picks, cancelling and an unreachable service.
#include "api/answers/FailureText.h"
#include "editor/tests/support/DrawingToolPageTest.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "editor/tests/support/WidgetInput.h"

#include "api/client/Merovant.h"
#include "api/requests/MagicServiceSettings.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeMagicService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "controls/sliders/SliderControl.h"
#include "effects/magic/MagicEffects.h"
#include "shell/window/BackKeyPressedEventArgs.h"
#include "editor/magic/MagicEffectsManager.h"
#include "controls/panels/BlendControl.h"
#include "controls/panels/MagicLoading.h"
#include "shell/widgets/LoadingControl.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/OnBrushSettingsChanged.h"
#include "effects/preview/EffectPreview.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/ui/Slider.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <vector>

namespace Quorbel::Editor::Testing {
namespace {

using Quorbel::Testing::FakeAnswer;
using Quorbel::Testing::FakeCommunityService;
using Quorbel::Testing::FakeMagicService;
using Quorbel::Testing::FakeRequest;
using Quorbel::Testing::FakeRequestSession;
using Effects::MagicEffects;

std::shared_ptr<MerovantSettings> SettingsWithMagic(bool on)
{
    auto settings = std::make_shared<MerovantSettings>();
    settings->use_feature_magic_online_effects = on;
    std::vector<MagicEffectData> effects(2);
    effects[0].title = QStringLiteral("Sketch");
    effects[0].uid = QStringLiteral("sketch");
    effects[1].title = QStringLiteral("Neon");
    effects[1].uid = QStringLiteral("neon");
    settings->effect_packages = effects;
    return settings;
}

int Channel(QRgb pixel, int channel)
{
    return channel == 0 ? qRed(pixel) : channel == 1 ? qGreen(pixel) : qBlue(pixel);
}

// The largest difference of a colour channel between two frames of one size.
int MaxDifference(const QImage& a, const QImage& b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int c = 0; c < 3; ++c)
                most = std::max(most, std::abs(Channel(a.pixel(x, y), c) - Channel(b.pixel(x, y), c)));
    return most;
}

class MagicEffectsTest : public ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        Platform::PageRegistry::Register<MagicEffects>("MagicEffects");
        magic.AddRoutes(service);
        LocalStorageManager::SetValue(MagicServiceSettings::BaseAddressKey, service.BaseUrl().toString());
        LocalStorageManager::SetValue(MagicServiceSettings::TokenConstantKey, QStringLiteral("k9Zq2"));
        Merovant::Instance().SetSettingsItem(SettingsWithMagic(true));
        MagicEffectsManager::Instance().SetImageDownloader(std::make_shared<ImageCache::ImageDownloader>());
        MagicEffectsManager::Instance().Reset(QString());
    }
    void TearDown() override
    {
        Merovant::Instance().SetSettingsItem(nullptr);
        MagicEffectsManager::Instance().SetImageDownloader(ImageCache::ImageDownloader::Instance());
        ToolPageTest::TearDown();
    }

    MagicEffects* OpenMagic(const QImage& picture)
    {
        auto* page = OpenFromEditor<MagicEffects>(WritePicture(picture, "Temp/magic.png"), "MagicEffectsButton");
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && PumpShellUntil([&] { return page->IsReady(); }, Quorbel::Testing::BusyMachineMs));
        return page;
    }
    // A tap on the effect's tile in the list.
    static void Pick(MagicEffects& page, int row)
    {
        QListWidget* list = page.EffectsView;
        const QRect tile = list->visualItemRect(list->item(row));
        Press(list->viewport(), tile.center());
        Release(list->viewport(), tile.center());
    }
    static bool Shows(const MagicEffects& page, const QString& effect)
    {
        return !page.MagicImage().isNull() && page.EffectName() == effect && !page.IsBusy();
    }
    int Requests(const QString& prefix) const
    {
        int count = 0;
        for (const FakeRequest& request : service.Requests())
            count += request.Path.startsWith(prefix);
        return count;
    }
    void AnswerEffects(std::function<FakeAnswer(const FakeRequest&)> answer)
    {
        service.RoutePrefix("POST", FakeMagicService::EffectsPrefix, std::move(answer));
    }

    FakeCommunityService service;
    FakeMagicService magic;
    std::shared_ptr<FakeRequestSession> session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> installed = FakeRequestSession::Install(session, 1500);
};

TEST_F(MagicEffectsTest, APickLaysTheResultOverThePictureAndDoneWritesItFaded)
{
    const QImage picture = Pattern(1024, 1024);
    MagicEffects* page = OpenMagic(picture);
    ASSERT_NE(page, nullptr);
    // Opening uploads the photo once, under the page's own id.
    ASSERT_TRUE(PumpShellUntil([&] { return Requests(FakeMagicService::PhotosPrefix) == 1; }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(service.Requests().back().Path, FakeMagicService::PhotosPrefix + page->ImageID());
    EXPECT_EQ(page->ImageID().size(), 36);
    EXPECT_EQ(page->EffectsView->count(), 2);

    Pick(*page, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return Shows(*page, "sketch"); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(page->SelectedIndex(), 0);
    // The service's 64 x 64 result covers the whole picture.
    const QImage expected = FakeMagicService::ResultImage("sketch", *magic.ResultSize)
                                .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_EQ(page->MagicImage().size(), picture.size());
    EXPECT_EQ(page->Faded().pixel(500, 300), expected.pixel(500, 300));

    page->Slider->PropsSlider->SetValue(25);
    EXPECT_FLOAT_EQ(page->MagicAlpha(), 0.75f);

    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->LastImageFile().size() == 2; }, Quorbel::Testing::BusyMachineMs));
    const QImage result = ReadPicture(EditorPage()->LastImageFile().back());
    ASSERT_EQ(result.size(), picture.size());
    for (const QPoint at : {QPoint(10, 10), QPoint(500, 300), QPoint(1000, 900)}) {
        for (int c = 0; c < 3; ++c) {
            const double blend = 0.25 * Channel(picture.pixel(at), c) + 0.75 * Channel(expected.pixel(at), c);
            EXPECT_NEAR(Channel(result.pixel(at), c), blend, 2) << at.x() << "," << at.y() << " channel " << c;
        }
    }
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(MagicEffectsManager::Instance().MagicImageCache().first.isEmpty()) << "Done resets the client";
}

TEST(MagicEffectsWorkingSize, KeepsAMegapixelAndScalesALargerPictureToIt)
{
    struct Row {
        QSize picture;
        QSize working;
    };
    const Row rows[] = {
        {{1024, 1024}, {1024, 1024}},
        {{300, 200}, {300, 200}},
        {{4000, 3000}, {1182, 887}},
        {{1025, 1024}, {1024, 1024}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MagicEffects::WorkingSize(row.picture), row.working) << row.picture.width() << "x" << row.picture.height();
}

TEST_F(MagicEffectsTest, ALargePictureIsWorkedOnAtAboutOneMegapixel)
{
    MagicEffects* page = OpenMagic(Pattern(2000, 1500));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Picture().size(), QSize(1182, 887));
    *magic.ResultSize = QSize(3000, 2000); // larger than the picture, other proportions
    Pick(*page, 1);
    ASSERT_TRUE(PumpShellUntil([&] { return Shows(*page, "neon"); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(page->MagicImage().size(), page->Picture().size());
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() && EditorPage()->LastImageFile().size() == 2; }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(ReadPicture(EditorPage()->LastImageFile().back()).size(), QSize(1182, 887));
}

TEST_F(MagicEffectsTest, OfTwoQuickPicksOnlyTheSecondIsShown)
{
    AnswerEffects([this](const FakeRequest& request) {
        const QString name = request.Path.mid(FakeMagicService::EffectsPrefix.size()).section(u'/', 0, 0);
        FakeAnswer answer = FakeAnswer::Json(
            {{"status", "success"},
             {"data", {{"url", service.Url(FakeMagicService::ResultsPrefix + name + ".png").toString().toStdString()}}}});
        answer.DelayMs = name == "sketch" ? 400 : 0;
        return answer;
    });
    MagicEffects* page = OpenMagic(Pattern(64, 48));
    ASSERT_NE(page, nullptr);
    Pick(*page, 0);
    Pick(*page, 1);
    ASSERT_TRUE(PumpShellUntil([&] { return Requests(FakeMagicService::ResultsPrefix) == 2 && !page->IsBusy(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(page->EffectName(), "neon");
    EXPECT_EQ(page->MagicImage().pixel(10, 10),
              FakeMagicService::ResultImage("neon", *magic.ResultSize)
                  .scaled(page->Picture().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .pixel(10, 10));
    EXPECT_EQ(page->SelectedIndex(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MagicEffectsTest, CancelShowsNothingAndClearsThePick)
{
    AnswerEffects([](const FakeRequest&) { return FakeAnswer::Stall(); });
    MagicEffects* page = OpenMagic(Pattern(64, 48));
    ASSERT_NE(page, nullptr);
    Pick(*page, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return page->CancleMagicBtn->isVisible(); }, Quorbel::Testing::BusyMachineMs));
    // While the answer is awaited the magic animation runs over the picture,
    // in place of the opening's ring.
    EXPECT_TRUE(page->MagicLoading->isVisible());
    EXPECT_TRUE(page->MagicLoading->IsRunning());
    EXPECT_TRUE(page->MagicLoading->IsShow);
    EXPECT_FALSE(page->loadingControl->isVisible());
    page->CancleMagicBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsBusy(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_FALSE(page->MagicLoading->isVisible());
    EXPECT_TRUE(PumpShellUntil([&] { return !page->MagicLoading->IsRunning(); }, Quorbel::Testing::BusyMachineMs)) << "the animation stops";
    Quorbel::Testing::PumpShell(200);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(page->SelectedIndex(), -1);
    EXPECT_TRUE(page->EffectsView->selectedItems().isEmpty());
    EXPECT_TRUE(page->MagicImage().isNull());
    EXPECT_TRUE(page->done->isEnabled());
}

TEST_F(MagicEffectsTest, FailuresSayWhatHappenedAndLeaveThePicture)
{
    struct Case {
        const char* label;
        std::function<FakeAnswer(const FakeRequest&)> answer;
        QString said;
    };
    const std::vector<Case> cases{
        {"HTTP error", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}, 500); },
         FailureText::ServiceFailed()},
        {"dropped", [](const FakeRequest&) { return FakeAnswer::Drop(); }, FailureText::ConnectionDropped()},
        {"stalled past the time-out", [](const FakeRequest&) { return FakeAnswer::Stall(); },
         FailureText::TimedOut()},
        {"no result", [](const FakeRequest&) { return FakeAnswer::Json({{"status", "error"}}); },
         FailureText::Unreadable()},
        {"garbage", [](const FakeRequest&) { return *FakeCommunityService::FailureOf("garbage"); },
         FailureText::Unreadable()},
        {"result not https",
         [](const FakeRequest&) {
             return FakeAnswer::Json({{"status", "success"}, {"data", {{"url", "http://cdn.example.invalid/r.png"}}}});
         },
         FailureText::NetworkError()},
    };
    MagicEffects* page = OpenMagic(Pattern(64, 48));
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        errors.clear();
        AnswerEffects(c.answer);
        MagicEffectsManager::Instance().Reset(QString());
        Pick(*page, 0);
        ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }, Quorbel::Testing::BusyMachineMs));
        EXPECT_EQ(errors, std::vector<QString>{c.said});
        EXPECT_EQ(page->SelectedIndex(), -1);
        EXPECT_TRUE(page->EffectsView->selectedItems().isEmpty());
        EXPECT_TRUE(page->MagicImage().isNull());
        EXPECT_EQ(page->Faded(), page->Picture());
    }
}

TEST_F(MagicEffectsTest, AnUnreachableServiceSaysThereIsNoConnection)
{
    QUrl closed;
    {
        FakeCommunityService gone;
        closed = gone.BaseUrl();
    }
    LocalStorageManager::SetValue(MagicServiceSettings::BaseAddressKey, closed.toString());
    MagicEffects* page = OpenMagic(Pattern(64, 48));
    ASSERT_NE(page, nullptr);
    Pick(*page, 1);
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(errors, std::vector<QString>{FailureText::NoConnection()});
    EXPECT_EQ(page->Faded(), page->Picture());
}

TEST_F(MagicEffectsTest, TheDefaultEffectIsPickedWithoutWaitingForTheUpload)
{
    // The upload never finishes; the page works all the same.
    service.RoutePrefix("POST", FakeMagicService::PhotosPrefix, [](const FakeRequest&) { return FakeAnswer::Stall(); });
    Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(Pattern(64, 48), "Temp/magic.png"));
    ASSERT_NE(editor, nullptr);
    editor->NavigateToMagicPage(QStringLiteral("neon"));
    auto* page = Shown<MagicEffects>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return Shows(*page, "neon"); }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(Requests(FakeMagicService::PhotosPrefix), 1);
    EXPECT_EQ(page->SelectedIndex(), 1);
}

TEST_F(MagicEffectsTest, AnUnknownDefaultEffectAsksForNoEffect)
{
    Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(Pattern(64, 48), "Temp/magic.png"));
    ASSERT_NE(editor, nullptr);
    editor->NavigateToMagicPage(QStringLiteral("no-such-effect"));
    auto* page = Shown<MagicEffects>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsReady() && Requests(FakeMagicService::PhotosPrefix) == 1; }, Quorbel::Testing::BusyMachineMs));
    Quorbel::Testing::PumpShell(300);
    EXPECT_EQ(Requests(FakeMagicService::EffectsPrefix), 0);
    EXPECT_EQ(page->SelectedIndex(), -1);
}

TEST_F(MagicEffectsTest, TheMagicButtonNeedsTheSwitchTheAddressAndTheConstant)
{
    struct Case {
        const char* label;
        bool feature;
        bool address;
        bool constant;
        bool shown;
    };
    const Case cases[] = {
        {"all there", true, true, true, true},
        {"switch off", false, true, true, false},
        {"no address", true, false, true, false},
        {"no constant", true, true, false, false},
    };
    Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(Pattern(16, 16), "Temp/strip.png"));
    ASSERT_NE(editor, nullptr);
    for (const Case& c : cases) {
        Merovant::Instance().SetSettingsItem(SettingsWithMagic(c.feature));
        LocalStorageManager::RemoveValue(MagicServiceSettings::BaseAddressKey);
        LocalStorageManager::RemoveValue(MagicServiceSettings::TokenConstantKey);
        if (c.address)
            LocalStorageManager::SetValue(MagicServiceSettings::BaseAddressKey, service.BaseUrl().toString());
        if (c.constant)
            LocalStorageManager::SetValue(MagicServiceSettings::TokenConstantKey, QStringLiteral("k9Zq2"));
        editor->UpdateToolButtons();
        EXPECT_EQ(editor->findChild<QPushButton*>("MagicEffectsButton")->isVisibleTo(editor), c.shown) << c.label;
    }
}

// A first start: the editor opens before the community settings come; once
// they arrive and turn the feature on, the Magic button shows by itself.
TEST_F(MagicEffectsTest, TheMagicButtonFollowsSettingsThatArriveLater)
{
    Merovant::Instance().SetSettingsItem(SettingsWithMagic(false));
    LocalStorageManager::SetValue(MagicServiceSettings::BaseAddressKey, service.BaseUrl().toString());
    LocalStorageManager::SetValue(MagicServiceSettings::TokenConstantKey, QStringLiteral("k9Zq2"));
    Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(Pattern(16, 16), "Temp/early.png"));
    ASSERT_NE(editor, nullptr);
    auto* const magic = editor->findChild<QPushButton*>("MagicEffectsButton");
    ASSERT_TRUE(magic);
    EXPECT_FALSE(magic->isVisibleTo(editor));

    Merovant::Instance().SetSettingsItem(SettingsWithMagic(true));
    emit Merovant::Instance().AppSettingsRefreshed();
    EXPECT_TRUE(magic->isVisibleTo(editor));
}

TEST(MagicEffectsBrush, SizeAndHardnessAreScreenUnitsAndOpacityIsAtMostOne)
{
    struct Row {
        double size, hardness, opacity, scale;
        float width, edge, brushOpacity;
    };
    const Row rows[] = {
        {20, 70, 1, 0.5, 53.3333f, 20, 1},
        {20, 70, 0.4, 1, 26.6667f, 10, 0.4f},
        {60, 100, 100, 2, 40, 0, 1},
        {30, 0, 0.5, 1, 40, 33.3333f, 0.5f},
    };
    for (const Row& row : rows) {
        LumetraC::MaskBrushInfo brush;
        MagicEffects::MagicBrushRule(brush, {row.size, row.hardness, row.opacity, 0, 0, 0}, row.scale);
        EXPECT_NEAR(brush.BrushWidth, row.width, 1e-3) << row.size << " at " << row.scale;
        EXPECT_NEAR(brush.BrushHardness, row.edge, 1e-3) << row.hardness << " at " << row.scale;
        EXPECT_FLOAT_EQ(brush.BrushOpacity, row.brushOpacity);
    }
}

class MagicBrushTest : public MagicEffectsTest {
protected:
    MagicEffects* OpenWithResult()
    {
        MagicEffects* page = OpenMagic(Pattern(96, 72));
        if (!page)
            return nullptr;
        Pick(*page, 0);
        EXPECT_TRUE(PumpShellUntil([&] { return Shows(*page, "sketch"); }, Quorbel::Testing::BusyMachineMs));
        return page;
    }
    static QImage Frame(MagicEffects& page)
    {
        page.Preview->CompositionTarget_Rendering();
        return page.Preview->ComposedFrame().convertToFormat(QImage::Format_ARGB32);
    }
    // A drag across the middle of the picture with the mouse.
    static void Stroke(MagicEffects& page)
    {
        Effects::EffectPreview* preview = page.Preview;
        const double y = page.Picture().height() / 2.0;
        Press(preview, preview->FromPicture({10, y}));
        for (double x = 12; x <= 86; x += 4)
            Move(preview, preview->FromPicture({x, y}));
        Release(preview, preview->FromPicture({86, y}));
    }
};

TEST_F(MagicBrushTest, TheBrushBarsCloseAndBackDropItsStrokesAndItsDoneKeepsThem)
{
    MagicEffects* page = OpenWithResult();
    ASSERT_NE(page, nullptr);
    const QPointer<MagicEffects> kept = page;
    const QImage untouched = Frame(*page);
    QImage stroked;

    // Both leave the bar, not the page, and take its strokes with them.
    const std::vector<std::pair<const char*, std::function<void()>>> leaving{
        {"its Close", [&] { page->BrushCloseBtn->click(); }},
        {"back", [] {
             BackKeyPressedEventArgs e;
             AppModel::CurrentModel().SendGoBackKey(nullptr, e);
         }},
    };
    for (const auto& [way, leave] : leaving) {
        SCOPED_TRACE(way);
        page->BrushBtn->click();
        ASSERT_TRUE(page->IsBrushBarOpen());
        Stroke(*page);
        EXPECT_EQ(page->Preview->MaskHistoryCount(), 1u);
        stroked = Frame(*page);
        EXPECT_NE(stroked, untouched) << "erasing shows the picture under the stroke";
        leave();
        ASSERT_TRUE(PumpShellUntil([&] { return !kept || !kept->IsBrushBarOpen(); }, Quorbel::Testing::BusyMachineMs))
            << "the brush bar stayed open";
        ASSERT_TRUE(kept && AppModel::CurrentModel().RootFrame()->Content() == page) << "the page was left, not the bar";
        EXPECT_EQ(page->Preview->MaskHistoryCount(), 0u);
        EXPECT_EQ(Frame(*page), untouched);
    }

    page->BrushBtn->click();
    Stroke(*page);
    page->BrushDoneBtn->click();
    EXPECT_EQ(page->Preview->MaskHistoryCount(), 1u);
    EXPECT_EQ(Frame(*page), stroked);
}

TEST_F(MagicBrushTest, TheBrushBarsClearTakesBackWhatThisOpeningPaintedAndStays)
{
    MagicEffects* page = OpenWithResult();
    ASSERT_NE(page, nullptr);
    const QImage untouched = Frame(*page);
    page->BrushBtn->click();
    EXPECT_FALSE(page->ClearBtn->isEnabled()) << "nothing painted yet: nothing to clear";
    Stroke(*page);
    EXPECT_TRUE(page->ClearBtn->isEnabled());
    page->LinearGradientBtn->click();
    page->InvertBtn->click();
    ASSERT_NE(Frame(*page), untouched);
    page->ClearBtn->click();
    EXPECT_FALSE(page->ClearBtn->isEnabled()) << "all of it taken back";
    EXPECT_TRUE(page->IsBrushBarOpen()) << "Clear stays in the bar";
    EXPECT_FALSE(page->Preview->IsGradientMode());
    EXPECT_TRUE(page->EraseBtn->isChecked()) << "back to the mode the bar opens with";
    EXPECT_EQ(page->Preview->MaskHistoryCount(), 0u);
    EXPECT_EQ(Frame(*page), untouched);

    // What an earlier Done kept stays through a later Clear.
    Stroke(*page);
    ASSERT_EQ(page->Preview->MaskHistoryCount(), 1u);
    const QImage kept = Frame(*page);
    page->BrushDoneBtn->click();
    page->BrushBtn->click();
    page->EraseBtn->click();
    page->InvertBtn->click();
    ASSERT_NE(Frame(*page), kept);
    page->ClearBtn->click();
    EXPECT_EQ(Frame(*page), kept);
    EXPECT_EQ(page->Preview->MaskHistoryCount(), 1u);
}

TEST_F(MagicBrushTest, AGradientReplacesTheStrokesAndInvertingTwiceRestoresTheLayer)
{
    MagicEffects* page = OpenWithResult();
    ASSERT_NE(page, nullptr);
    page->BrushBtn->click();
    page->LinearGradientBtn->click();
    const QImage gradientOnly = Frame(*page);
    page->BrushCloseBtn->click();

    page->BrushBtn->click();
    page->EraseBtn->click();
    Stroke(*page);
    page->LinearGradientBtn->click();
    EXPECT_EQ(Frame(*page), gradientOnly) << "the stroke is gone under the gradient";

    const QImage before = Frame(*page);
    page->InvertBtn->click();
    EXPECT_GT(MaxDifference(Frame(*page), before), 20);
    page->InvertBtn->click();
    // The mask goes through 8-bit pixels twice: at most one step of rounding.
    EXPECT_LE(MaxDifference(Frame(*page), before), 1);
}

TEST_F(MagicBrushTest, ThePagesBrushPanelSetsTheBrushByThePagesRule)
{
    MagicEffects* page = OpenWithResult();
    ASSERT_NE(page, nullptr);
    page->BrushBtn->click();
    Controls::BrushSizeSettingsControl* panel = page->Preview->BrushControl();
    ASSERT_NE(panel, nullptr);
    emit panel->onChanged(panel, Controls::OnBrushSettingsChanged{20, 70, 1, 0, 0, 0});
    const double scale = page->Preview->FitScale() * page->Preview->Zoom();
    EXPECT_NEAR(page->Preview->BrushInfo().BrushWidth, (20 * 2 / 1.5) / scale, 1e-3);
    EXPECT_NEAR(page->Preview->BrushInfo().BrushHardness, 10 / scale, 1e-3);
    EXPECT_FLOAT_EQ(page->Preview->BrushInfo().BrushOpacity, 1);
}


TEST_F(MagicEffectsTest, KeepingColoursTakesThePicturesColoursAndTwoTogglesRestoreTheResult)
{
    // A grey picture has no colour of its own: the step leaves the result's
    // brightness in grey.
    QImage grey(80, 60, QImage::Format_ARGB32);
    grey.fill(qRgb(128, 128, 128));
    MagicEffects* page = OpenMagic(grey);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ColorPreserveBtn->isEnabled()) << "nothing to keep colours of yet";
    Pick(*page, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return Shows(*page, "sketch"); }, Quorbel::Testing::BusyMachineMs));
    const QImage service = page->MagicImage();

    page->ColorPreserveBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return page->ShownMagic() != service; }, Quorbel::Testing::BusyMachineMs));
    for (const QPoint at : {QPoint(0, 0), QPoint(40, 30), QPoint(79, 59), QPoint(10, 50)}) {
        const QRgb result = service.pixel(at);
        const double luma = 0.299 * qRed(result) + 0.587 * qGreen(result) + 0.114 * qBlue(result);
        const QRgb shown = page->ShownMagic().pixel(at);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(Channel(shown, c), luma, 2) << at.x() << "," << at.y() << " channel " << c;
    }

    page->ColorPreserveBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return page->ShownMagic() == service; }, Quorbel::Testing::BusyMachineMs));
    EXPECT_EQ(page->Faded(), [&] {
        QImage faded = page->Picture();
        QPainter painter(&faded);
        painter.drawImage(0, 0, service);
        return faded;
    }());
    EXPECT_TRUE(errors.empty());
}


TEST_F(MagicBrushTest, ABlendModeAppliesToTheResultOnlyOnceThereIsOne)
{
    MagicEffects* page = OpenMagic(Pattern(96, 72));
    ASSERT_NE(page, nullptr);
    page->Blend->SetBlendMode(QStringLiteral("Multiply"));
    EXPECT_EQ(page->Preview->CurentBlendmode(), LumetraC::BlendModes::Normal) << "no result yet";

    Pick(*page, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return Shows(*page, "sketch"); }, Quorbel::Testing::BusyMachineMs));
    const QImage normal = Frame(*page);
    page->Blend->SetBlendMode(QStringLiteral("Screen"));
    EXPECT_EQ(page->Preview->CurentBlendmode(), LumetraC::BlendModes::Screen);
    EXPECT_GT(MaxDifference(Frame(*page), normal), 20);
}


TEST_F(MagicBrushTest, EnteringBrushModeShowsTheResultFullyInNormalMode)
{
    MagicEffects* page = OpenWithResult();
    ASSERT_NE(page, nullptr);
    const QImage full = Frame(*page);
    // Painting the effect in or out only makes sense on the effect itself,
    // not on a faded or blended version of it.
    page->Blend->SetBlendMode(QStringLiteral("Screen"));
    page->Slider->PropsSlider->SetValue(60);
    ASSERT_EQ(page->Preview->CurentBlendmode(), LumetraC::BlendModes::Screen);
    ASSERT_NE(Frame(*page), full);

    page->BrushBtn->click();
    ASSERT_TRUE(page->IsBrushBarOpen());
    ASSERT_NE(page->Blend->BlendModesStackPanel->currentItem(), nullptr);
    EXPECT_EQ(page->Blend->BlendModesStackPanel->currentItem()->text(), "Normal");
    EXPECT_EQ(page->Preview->CurentBlendmode(), LumetraC::BlendModes::Normal);
    EXPECT_EQ(page->Slider->PropsSlider->Value(), 0);
    EXPECT_FLOAT_EQ(page->MagicAlpha(), 1);
    EXPECT_EQ(Frame(*page), full);

    // Leaving brush mode keeps them: the fade and the blend start again from there.
    page->BrushDoneBtn->click();
    EXPECT_EQ(page->Slider->PropsSlider->Value(), 0);
    EXPECT_EQ(page->Preview->CurentBlendmode(), LumetraC::BlendModes::Normal);
}

TEST_F(MagicEffectsTest, AResultThatCannotBeWrittenIsSaidAndThePageStays)
{
    MagicEffects* page = OpenMagic(Pattern(64, 48));
    ASSERT_NE(page, nullptr);
    Pick(*page, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return Shows(*page, "sketch"); }, Quorbel::Testing::BusyMachineMs));
    errors.clear();
    {
        const Quorbel::Testing::UnwritableTempFiles unwritable;
        ASSERT_TRUE(unwritable.InPlace());
        page->done->click();
        ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); })) << "Done did nothing a user could see";
    }
    EXPECT_EQ(errors, std::vector<QString>{AppResources::msg_picture_not_saved()});
    EXPECT_EQ(Frame().Content(), page);
    EXPECT_TRUE(PumpShellUntil([&] { return page->done->isEnabled(); }));
}

TEST_F(MagicEffectsTest, DoneWithTheResultFadedOutWritesNothingYetCountsAsApplied)
{
    if (!AnalyticsManager::Instance().SessionStart) {
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }, Quorbel::Testing::BusyMachineMs));
    }
    const auto applied = [] {
        int count = 0;
        for (const QString& event : CrashlyticsManager::Instance().eventsList())
            count += event.contains(QStringLiteral("\"edit_magic_apply\""));
        return count;
    };
    const int before = applied();
    MagicEffects* page = OpenMagic(Pattern(64, 48));
    ASSERT_NE(page, nullptr);
    Pick(*page, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return Shows(*page, "sketch"); }, Quorbel::Testing::BusyMachineMs));
    page->Slider->PropsSlider->SetValue(100);
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return EditorPage() != nullptr; }, Quorbel::Testing::BusyMachineMs));
    Quorbel::Testing::PumpShell(200);
    EXPECT_EQ(EditorPage()->LastImageFile().size(), 1u) << "nothing new for the editor";
    EXPECT_EQ(applied(), before + 1);
}

} // namespace
} // namespace Quorbel::Editor::Testing
