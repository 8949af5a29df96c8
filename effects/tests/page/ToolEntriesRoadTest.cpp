// The effect catalogue's two tool entries end to end in the running shell:
// the editor opens the effect page, the entry opens its tool on the page's
// picture, the tool's Done answers through the page's return pipe and the
// page's Done gives the editor the result; a tool's Close answers nothing.
#include "effects/page/Effect.h"

#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/WidgetInput.h"
#include "editor/toolpages/TinyPlanet.h"
#include "editor/toolpages/TintoraPage.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/EfectCategoris.h"
#include "platform/ui/PageRegistry.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Effects {
namespace {

using Quorbel::Testing::PumpShellUntil;

// A red square on grey.
QImage RedOnGrey()
{
    // The square covers x 55 to 94 and y 30 to 69, so (75, 50) lies inside it and (10, 10) on the
    // grey. The sides differ, 150 by 100, so a result sized by the height can be told from one
    // sized by the width.
    QImage image(150, 100, QImage::Format_ARGB32);
    image.fill(QColor(128, 128, 128));
    for (int y = 30; y < 70; ++y)
        for (int x = 55; x < 95; ++x)
            image.setPixelColor(x, y, QColor(220, 20, 20));
    return image;
}

// Allows a difference of 2 in each colour channel, since the result has been through the tool, the
// effect page and a file: a red of 218 passes for 220, 217 does not. Alpha is not compared.
bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
           && std::abs(a.blue() - b.blue()) <= 2;
}

class ToolEntriesRoadTest : public ::testing::Test {
protected:
    // The names are registered before any navigation asks for them. The static hooks stand in for
    // dialogs: messages land in errors, and a question about discarding is answered yes, so a
    // Close after a change goes through without a user.
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
        Platform::PageRegistry::Register<Editor>("Editor");
        RegisterEffectPage();
        Platform::PageRegistry::Register<TintoraPage>(Effect::ColorSplashPage);
        Platform::PageRegistry::Register<TinyPlanet>(Effect::TinyPlanetPage);
        ToolPageMessage::ShowError = [this](QString m) { errors.push_back(m); };
        Effect::ShowError = [this](QString m) { errors.push_back(m); };
        EditorComponent::AskToDiscard = []() -> QCoro::Task<bool> { co_return true; };
    }
    // The hooks are static and two of them capture this fixture, so they must be cleared before it
    // is destroyed; a later message would otherwise write into a dead errors vector.
    void TearDown() override
    {
        ToolPageMessage::ShowError = nullptr;
        Effect::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        qunsetenv("QUORBEL_ASSETS");
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }
    // Gives null while another page is shown, which lets the waits below poll it during
    // navigation.
    template<typename Page>
    Page* Shown() { return qobject_cast<Page*>(Frame().Content()); }

    // The editor on the picture, then the effect page from its button.
    Effect* OpenEffectPage()
    {
        IO::WFile photo(QStringLiteral("Photos/splash.png"));
        // QImage::save does not create folders, so the picture's folder has to exist first.
        QDir().mkpath(QFileInfo(photo.FileFullPath()).absolutePath());
        EXPECT_TRUE(RedOnGrey().save(photo.FileFullPath()));
        Editor* editor = Quorbel::Testing::OpenEditorWith(photo);
        if (!editor)
            return nullptr;
        editor->EffectsButton_OnClick();
        // Read straight after the click without pumping, so the navigation itself must be
        // synchronous; only the page's loading is waited for.
        Effect* page = Shown<Effect>();
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(PumpShellUntil([&] { return page->IsReady(); }, 10000));
        }
        return page;
    }
    // Selects the entry as the panel would and waits until the tool is shown and set up. The
    // catalogue's index is one higher than the one the panel takes, so an i of 3 selects item 2 of
    // group m. Gives null if the tool never appears, so callers assert on it.
    template<typename Tool>
    Tool* Choose(Effect& page, const QString& title)
    {
        const auto [m, i] = EfectCategoris::GetEffectIndex(title);
        page.PanelOfMask->SetSelectedItemState(i - 1, m);
        EXPECT_TRUE(PumpShellUntil([&] { return Shown<Tool>() != nullptr && Shown<Tool>()->IsSetUp(); }, 10000));
        return Shown<Tool>();
    }
    // A tap on the red square picks its colour.
    static void PickTheRed(TintoraPage& splash)
    {
        // Goes from picture pixel to page point to the grid's own coordinates, because the press
        // is sent to the grid. QWidget::mapFrom requires the page to be an ancestor of that grid.
        const QPointF red = splash.ImageContentGrid->mapFrom(&splash, splash.PagePoint({75, 50}));
        Quorbel::Editor::Testing::Press(splash.ImageContentGrid, red);
        Quorbel::Editor::Testing::Release(splash.ImageContentGrid, red);
    }
    // Back on the effect page with the tool's answer taken, then its Done.
    QImage DoneOnEffectPage()
    {
        // The empty pipe matters as much as the page being ready: it shows that the tool's answer
        // was taken out. Clicking Done earlier could hand over the picture without the tool's
        // change.
        EXPECT_TRUE(PumpShellUntil([&] {
            return Shown<Effect>() && Shown<Effect>()->IsReady() && Effect::ComponentReturnImagePipe().IsEmpty();
        }, 10000));
        Effect* back = Shown<Effect>();
        if (!back)
            return {};
        EXPECT_TRUE(back->IsChange());
        back->done->click();
        // The editor's list starts with the opened picture, so a size of 2 means that the result
        // has arrived, and back() is that result.
        EXPECT_TRUE(PumpShellUntil([&] {
            const Editor* editor = Quorbel::Testing::ShownEditor();
            return editor && editor->LastImageFile().size() == 2;
        }, 10000));
        const Editor* editor = Quorbel::Testing::ShownEditor();
        if (!editor || editor->LastImageFile().size() != 2)
            return {};
        // Conversion gives the pixels one format whatever the file held. The failure paths return
        // a null image of size 0 by 0, which the callers' size checks reject.
        return QImage(editor->LastImageFile().back().FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    }

    // Built before SetUp runs and destroyed after TearDown, so the shell exists for as long as
    // pages and hooks are in use.
    Quorbel::Testing::LaunchedApp app;
    std::vector<QString> errors;
};

TEST_F(ToolEntriesRoadTest, ColorSplashKeepsThePickedRedAndGreysTheRest)
{
    Effect* page = OpenEffectPage();
    ASSERT_NE(page, nullptr);
    auto* splash = Choose<TintoraPage>(*page, QStringLiteral("Color Splash"));
    ASSERT_NE(splash, nullptr);
    PickTheRed(*splash);
    // The picked colour is compared exactly, as PNG keeps the pixels unchanged; only the final
    // result gets the tolerance of Near.
    ASSERT_EQ(splash->SplashColors()[0], QColor(220, 20, 20));
    splash->done->click();
    const QImage result = DoneOnEffectPage();
    ASSERT_EQ(result.size(), QSize(150, 100));
    EXPECT_TRUE(Near(result.pixelColor(75, 50), QColor(220, 20, 20))) << result.pixelColor(75, 50).name().toStdString();
    // A grey of 128 has equal channels, so turning it grey must leave it at 128.
    EXPECT_TRUE(Near(result.pixelColor(10, 10), QColor(128, 128, 128)));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ToolEntriesRoadTest, TinyPlanetDoneAtOnceGivesASquareOfThePicturesHeight)
{
    Effect* page = OpenEffectPage();
    ASSERT_NE(page, nullptr);
    auto* planet = Choose<TinyPlanet>(*page, QStringLiteral("Tiny Planet"));
    ASSERT_NE(planet, nullptr);
    // These are the values the tool opens with. None is moved before Done, yet DoneOnEffectPage
    // still expects the effect page to count a change.
    EXPECT_EQ(planet->ZoomValue(), 50);
    EXPECT_EQ(planet->RotationValue(), 180);
    EXPECT_EQ(planet->BlurValue(), 50);
    EXPECT_EQ(planet->ShiftValue(), 50);
    planet->done->click();
    // The picture is 150 by 100, so a square on its height is 100 by 100; one on its width would
    // be 150.
    EXPECT_EQ(DoneOnEffectPage().size(), QSize(100, 100));
}

TEST_F(ToolEntriesRoadTest, ClosingEitherToolAnswersNothing)
{
    Effect* page = OpenEffectPage();
    ASSERT_NE(page, nullptr);
    auto* splash = Choose<TintoraPage>(*page, QStringLiteral("Color Splash"));
    ASSERT_NE(splash, nullptr);
    // A colour is picked first so that Close has work to drop; the picked colour must still not
    // reach the pipe.
    PickTheRed(*splash);
    splash->editor_close->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<Effect>() && Shown<Effect>()->IsReady(); }, 10000));
    EXPECT_TRUE(Effect::ComponentReturnImagePipe().IsEmpty());
    EXPECT_FALSE(Shown<Effect>()->IsChange());

    // Fetches the effect page again through Shown instead of using the earlier pointer, as the
    // tool was opened and closed in between. It also proves that a second tool can be opened after
    // the first was abandoned.
    auto* planet = Choose<TinyPlanet>(*Shown<Effect>(), QStringLiteral("Tiny Planet"));
    ASSERT_NE(planet, nullptr);
    planet->EditorClose->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<Effect>() && Shown<Effect>()->IsReady(); }, 10000));
    EXPECT_TRUE(Effect::ComponentReturnImagePipe().IsEmpty());
    EXPECT_FALSE(Shown<Effect>()->IsChange());
}

} // namespace
} // namespace Quorbel::Editor::Effects
