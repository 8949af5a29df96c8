// A lens flare as the user lays one over a picture: the editor's Lens flare
// button, the real chooser with the program's own flares, the flare read by
// the effects onto the add page, its light source dragged with the mouse,
// and Done handing the editor a picture with the flare where it was dragged.
// The add page's own panel with the real photo-source popup, sticker
// chooser, text entry and flare chooser behind its four buttons.
#include "composition/choosers/EditionDetailsChooser.h"
#include "composition/choosers/LensFlareChooser.h"
#include "composition/text/TextInputControl.h"
#include "composition/text/TextSprite.h"
#include "controls/popups/ChoosePicNew.h"
#include "resources/IShopPackageIcons.h"
#include "resources/IShopResourceFiles.h"
#include "editor/core/Editor.h"
#include "editor/popups/EditorPopups.h"
#include "editor/sprites/ITextInput.h"
#include "editor/sprites/ITextItem.h"
#include "editor/sprites/LensFlareSprite.h"
#include "editor/sprites/SpriteElement.h"
#include "editor/sprites/SpriteRegistry.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/PictureFiles.h"
#include "editor/toolpages/AddPage.h"
#include "effects/lensflare/LensFlareManager.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/popups/PopupFrame.h"
#include "shop/packages/ShopResourceFiles.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace Quorbel::Editor::Effects {
namespace {

using Quorbel::Testing::PumpShellUntil;

int Brightness(const QImage& image, QPointF at)
{
    const QRgb p = image.pixel(at.toPoint());
    return (qRed(p) + qGreen(p) + qBlue(p)) / 3;
}

class LensFlareThroughEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<AddPage>("AddPage");
        Platform::PageRegistry::Register<Choosers::LensFlareChooser>("LensFlareChooser");
        SpriteRegistry::Register<LensFlareSprite>("LensFlareSprite");
        ILensFlareSource::SetCurrent(&LensFlareManager::Instance());
        Resources::IShopPackageIcons::SetCurrent(shopFiles);
        Resources::IShopResourceFiles::SetCurrent(shopFiles);
    }
    void TearDown() override
    {
        ILensFlareSource::SetCurrent(nullptr);
        Resources::IShopPackageIcons::SetCurrent(nullptr);
        Resources::IShopResourceFiles::SetCurrent(nullptr);
    }

    static Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }

    Quorbel::Testing::LaunchedApp app;
    std::shared_ptr<Shop::ShopResourceFiles> shopFiles = std::make_shared<Shop::ShopResourceFiles>();
};

// A tap on the chooser's first flare, as the mouse gives it.
void TapFirstFlare(Choosers::LensFlareChooser& chooser)
{
    QListWidget* flares = chooser.LensFlareView;
    flares->scrollToItem(flares->item(0));
    Quorbel::Testing::MouseGesture(flares->viewport(), {flares->visualItemRect(flares->item(0)).center()});
}

// The widget of that type now shown over the pages, or null.
template <typename Shown>
Shown* OnScreen()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* widget : top->findChildren<Shown*>())
            if (widget->isVisible())
                return widget;
    return nullptr;
}

// The popup frame now showing a page of that type, or null.
template <typename Page>
PopupFrame* FrameShowing()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* frame : top->findChildren<PopupFrame*>())
            if (frame->IsOpen() && qobject_cast<Page*>(frame->Content()))
                return frame;
    return nullptr;
}

TEST_F(LensFlareThroughEditorTest, TheAddPagesPanelOpensWhatEachButtonNamesAndItsFlareLandsOnThePicture)
{
    EditorPopups::Install();
    Controls::InstallPhotoChooser();
    Text::TextInputControl::Install();
    TextItemFactories::SetTextItem([](std::shared_ptr<LumetraC::DrawingContext> context) {
        return std::unique_ptr<SpriteBase>(std::make_unique<Text::TextSprite>(std::move(context)));
    });
    Platform::PageRegistry::Register<Choosers::EditionDetailsChooser>("EditionDetailsChooser");
    struct Cleanup {
        ~Cleanup()
        {
            TextItemFactories::SetTextItem(nullptr);
            ITextInput::SetCurrent(nullptr);
            Editor::Popups = nullptr;
        }
    } cleanup;

    QImage dark(600, 400, QImage::Format_ARGB32);
    dark.fill(QColor(30, 30, 40));
    const IO::WFile picture = Quorbel::Testing::WritePicture(dark, "panel-road.png", "photo-2");
    ASSERT_NE(Quorbel::Testing::OpenEditorWith(picture), nullptr);
    Frame().Navigate(QStringLiteral("AddPage"),
                     QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(picture)},
                                 {"DestinationPipe", QStringLiteral("open edior Pipe")}});
    AddPage* page = qobject_cast<AddPage*>(Frame().Content());
    ASSERT_NE(page, nullptr);
    const auto settled = [&page] { return page->IsPrepared() && !page->IsBusy(); };
    ASSERT_TRUE(PumpShellUntil(settled, 5000));
    // The panel as the user opens it, and one of its buttons.
    const auto press = [&](QPushButton* button) {
        page->AddButton->click();
        ASSERT_TRUE(page->AddPopup->isVisible());
        ASSERT_TRUE(button->isVisibleTo(page->AddPopup)) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(page->CoverGrid->isVisible()) << "the panel closes";
    };

    // Photo: the photo-source popup, answering into the page's photo pipe.
    press(page->AddPhotoButton);
    ChoosePicNew* photos = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (photos = OnScreen<ChoosePicNew>()) != nullptr; }, 5000));
    auto* chooser = dynamic_cast<Controls::ChoosePicControlNew*>(&photos->Chooser());
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(chooser->DesinationPipe() && page->innerAddPhotoPipe);
    EXPECT_EQ(chooser->DesinationPipe()->Name(), page->innerAddPhotoPipe->Name());
    // What the chooser does with a tapped picture.
    QImage small(90, 60, QImage::Format_ARGB32);
    small.fill(Qt::yellow);
    chooser->DesinationPipe()->Write(Quorbel::Testing::WritePicture(small, "panel-photo.png", "photo-3"));
    photos->CloseChoosePic();
    ASSERT_TRUE(PumpShellUntil([&] { return page->SpriteArray().size() == 1 && settled(); }, 5000));
    EXPECT_EQ(page->CurrentSprite()->SpriteBrushType, BrushType::None);

    // Stickers: the sticker chooser in a popup frame, answering into the
    // page's sticker pipe.
    press(page->AddClipartButton);
    PopupFrame* stickers = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (stickers = FrameShowing<Choosers::EditionDetailsChooser>()) != nullptr; }));
    const QVariantMap asked = stickers->CurrentParameter().toMap();
    EXPECT_EQ(asked.value("ChooserType").toInt(), 0);
    ASSERT_TRUE(page->ClipartReturnPipe);
    EXPECT_EQ(asked.value("ReturnStickersValuePipe").toString(), page->ClipartReturnPipe->Name());
    stickers->Close();
    ASSERT_TRUE(PumpShellUntil([&] { return !FrameShowing<Choosers::EditionDetailsChooser>() && settled(); }, 5000));

    // Text: the text entry over the picture; its Done adds a text item.
    press(page->AddTextButton);
    Text::TextInputControl* input = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        input = OnScreen<Text::TextInputControl>();
        return input && input->DoneButton->isEnabled();
    }));
    QTest::keyClicks(input->SetTextBox, QStringLiteral("Hi"));
    input->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return page->SpriteArray().size() == 2 && settled(); }, 5000));
    EXPECT_EQ(page->CurrentSprite()->SpriteBrushType, BrushType::Text);

    // Lens flare: the flare chooser; the flare tapped there lands on the page.
    press(page->AddLensButton);
    PopupFrame* flares = nullptr;
    Choosers::LensFlareChooser* flareChooser = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        flares = FrameShowing<Choosers::LensFlareChooser>();
        flareChooser = flares ? qobject_cast<Choosers::LensFlareChooser*>(flares->Content()) : nullptr;
        return flareChooser && flareChooser->LensFlareView->count() > 0;
    }, 5000));
    TapFirstFlare(*flareChooser);
    LensFlareSprite* sprite = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        sprite = dynamic_cast<LensFlareSprite*>(page->CurrentSprite());
        return sprite && settled() && page->LetRender();
    }, 10000));
    EXPECT_EQ(page->SpriteArray().size(), 3u);
    EXPECT_EQ(page->ItemsOpen, (QStringList{"add_photo", "text", "lensflare"}));
    const QPointF light = sprite->ActiveLensFlare()->SourcePoint();

    // Away from the photo and the text, the light is in the editor's picture.
    page->DoneButton->click();
    Editor* editor = nullptr;
    ASSERT_TRUE(PumpShellUntil([&editor] {
        editor = Quorbel::Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 5000));
    const QImage written(editor->LastImageFile().back().FileFullPath());
    ASSERT_EQ(written.size(), dark.size());
    EXPECT_GT(Brightness(written, light), Brightness(dark, light) + 100);
}

TEST_F(LensFlareThroughEditorTest, AChosenFlareDraggedOnTheAddPageIsInTheEditorsPicture)
{
    QImage dark(600, 400, QImage::Format_ARGB32);
    dark.fill(QColor(30, 30, 40));
    const IO::WFile picture = Quorbel::Testing::WritePicture(dark, "flare-road.png", "photo-1");
    Editor* editor = Quorbel::Testing::OpenEditorWith(picture);
    ASSERT_NE(editor, nullptr);
    auto* lens = editor->findChild<QPushButton*>(QStringLiteral("LensButton"));
    ASSERT_NE(lens, nullptr);
    ASSERT_TRUE(lens->isVisibleTo(editor)) << "the flare item is registered";
    lens->click();

    Choosers::LensFlareChooser* chooser = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        chooser = qobject_cast<Choosers::LensFlareChooser*>(Frame().Content());
        return chooser && chooser->LensFlareView->count() > 0;
    }, 5000));
    TapFirstFlare(*chooser);

    AddPage* page = nullptr;
    LensFlareSprite* sprite = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        page = qobject_cast<AddPage*>(Frame().Content());
        sprite = page ? dynamic_cast<LensFlareSprite*>(page->CurrentSprite()) : nullptr;
        return sprite && !page->IsBusy() && page->LetRender();
    }, 10000));
    const std::shared_ptr<ILensFlare> flare = sprite->ActiveLensFlare();
    ASSERT_NE(flare, nullptr);
    EXPECT_GT(flare->FlaresCount(), 1) << "the program's first flare has several parts";
    EXPECT_EQ(flare->SourcePoint(), QPointF(400, 400 / 3.f));
    EXPECT_EQ(flare->BlendMode(), LumetraC::BlendModes::Screen);
    EXPECT_EQ(page->ItemsOpen, QStringList{"lensflare"});

    // Once the page's layout has settled, the light source dragged 150
    // display units left and 60 down: picture pixels through the item's scale.
    Quorbel::Testing::PumpShell(300);
    const double pixelsPerUnit = sprite->scale;
    EXPECT_DOUBLE_EQ(pixelsPerUnit, 1 / page->Scale());
    QWidget* viewport = page->ImageAreaGrid->viewport();
    const QPointF from = page->ImageAreaGrid->mapFromScene(sprite->LensFlareSourceEllipse()->scenePos());
    const QPointF drag(-150, 60);
    std::vector<QPointF> points{from};
    for (int i = 1; i <= 10; ++i)
        points.push_back(from + drag * i / 10);
    Quorbel::Testing::MouseGesture(viewport, points);
    Quorbel::Testing::PumpShell(50);
    const QPointF moved = QPointF(400, 400 / 3.f) + drag * pixelsPerUnit;
    // Within a pixel: the drag is taken once it passes the start distance.
    EXPECT_NEAR(flare->SourcePoint().x(), moved.x(), 1);
    EXPECT_NEAR(flare->SourcePoint().y(), moved.y(), 1);

    page->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([&editor] {
        editor = Quorbel::Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 5000));
    const QImage written(editor->LastImageFile().back().FileFullPath());
    ASSERT_EQ(written.size(), dark.size());
    // The light is where it was dragged, not where it came in.
    EXPECT_GT(Brightness(written, moved), 150);
    EXPECT_GT(Brightness(written, moved), Brightness(written, {400, 400 / 3.f}) + 40);
    EXPECT_EQ(Brightness(written, {2, 398}), Brightness(dark, {2, 398})) << "the far corner is untouched";
}

} // namespace
} // namespace Quorbel::Editor::Effects
