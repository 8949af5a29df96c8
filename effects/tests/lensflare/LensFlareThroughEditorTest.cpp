// A lens flare as the user lays one over a picture: the editor's Lens flare
// button, the real chooser with the program's own flares, the flare read by
// the effects onto the add page, its light source dragged with the mouse,
// and Done handing the editor a picture with the flare where it was dragged.
#include "composition/choosers/LensFlareChooser.h"
#include "composition/resources/IShopPackageIcons.h"
#include "composition/resources/IShopResourceFiles.h"
#include "editor/core/Editor.h"
#include "editor/sprites/LensFlareSprite.h"
#include "editor/sprites/SpriteElement.h"
#include "editor/sprites/SpriteRegistry.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/PictureFiles.h"
#include "editor/toolpages/AddPage.h"
#include "effects/lensflare/LensFlareManager.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shop/packages/ShopResourceFiles.h"

#include <QGraphicsRectItem>
#include <QListWidget>
#include <QPushButton>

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
    QListWidget* flares = chooser->LensFlareView;
    flares->scrollToItem(flares->item(0));
    Quorbel::Testing::MouseGesture(flares->viewport(), {flares->visualItemRect(flares->item(0)).center()});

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
