/*
 * Runs the mask page as a user meets it: the editor opens a test picture, its tool strip opens the
 * page, and the tests choose masks, paint, zoom, save and leave. The fixture supplies the launched
 * app and a shop service, and replaces the editor's static error and discard hooks for the length
 * of each test. Choosing a mask starts a load, so the tests wait for it before reading the layers.
 * Results are read from the engine's layers, from the brush settings or from the file the editor
 * receives.
 */
#include "retouch/mask/MaskPage.h"

#include "resources/Category.h"
#include "resources/Detail.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/sliders/SliderControl.h"
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/ToolPageHarness.h"
#include "editor/tests/support/TabRound.h"
#include "effects/menu/MyItem.h"
#include "effects/menu/USChooserMenu.h"
#include "effects/menu/USMyModel.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/LanguageScope.h"
#include "shell/tests/window/ShellTestApp.h"
#include "shop/catalogue/ShopController.h"
#include "shop/catalogue/ShopItemsManager.h"
#include "shop/packages/PackFileWriter.h"
#include "shop/tests/ShopTestSupport.h"
#include "tests/support/NoIconTheme.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <initializer_list>

namespace Quorbel::Editor::Mask {
namespace {

using LumetraC::BlendModes;
using Testing::PumpShellUntil;

// PNG keeps colours and alpha exactly, so a picture encoded here can be compared pixel by pixel
// after loading.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Flat(QColor colour, QSize size = {6, 4})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return Png(image);
}

QByteArray Bytes(const QString& path)
{
    // A file that cannot be opened gives an empty array, which then fails the comparison with the
    // expected mask bytes.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A photo whose left quarter is clear, as a sticker's surroundings are.
QImage StickerPhoto(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // The division is a whole-number one: at width 320 columns 0 to 79 are clear and column 80 is
    // the first opaque one. Colours run across and down the photo, so neighbouring regions differ.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 4 ? qRgba(0, 0, 0, 0) : qRgb(40 + 180 * x / w, 90, 200 - 150 * y / h));
    return image;
}

// Counts each pixel with some alpha, including half-transparent ones at the soft edge of a stroke.
int OpaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

class MaskPageTest : public ::testing::Test, public Shop::Testing::ShopServiceFixture {
protected:
    void SetUp() override
    {
        // Set before a page is opened, so that the packaged masks are looked up in the source
        // assets.
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        // The process keeps the catalogue it read; each test starts as a new
        // run does, from the list in its own store.
        Shop::ShopItemsManager::Instance()->set_ShopItems(std::nullopt);
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<MaskPage>("MaskPage");
        // Replaced by a silent handler, so an error opens no dialog that would hold up the test.
        Editor::ShowError = [](QString) {};
        // Answers yes and counts the question, which lets a test tell a close that asked from one
        // that did not.
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return true;
        };
    }
    void TearDown() override
    {
        // The hooks are static and outlive the fixture. The discard hook captures this, so leaving
        // it set would let a later test call into a destroyed object.
        Editor::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        Shop::ShopController::CleanUp();
    }

    // An installed mask package of three masks, the second without an icon.
    void InstallMaskPackage()
    {
        // The catalogue has to be stored before it is asked for, and the request has to finish
        // before a page builds its menu from it.
        StoreCatalogue(nlohmann::json::array({Shop::Testing::ItemJson("veils", R"({"has_mask":true})", true)}));
        auto waiting = Shop::ShopController::Instance()->IsItemsHaveBeenGot(CancellationToken::None());
        Shop::Testing::Succeeded(Shop::Testing::Settle(waiting));
        // Each entry covers one case: Amber names a blending, Blank lacks an icon, and Cyan has an
        // icon but no blending.
        const QByteArray descriptor = R"({"masks": [
            {"name": "Amber", "icon": "icons/a.png", "item": "m/a.png", "blending": "screen"},
            {"name": "Blank", "item": "m/b.png"},
            {"name": "Cyan", "icon": "icons/c.png", "item": "m/c.png"}]})";
        // Blank's mask file is in the package, so the missing icon is the only thing that keeps it
        // out of the menu.
        PutPackage(PackageUrl("veils"),
                   Shop::PackFileWriter::Write({{"veils.json", descriptor}, {"icons/a.png", Flat(Qt::yellow)},
                                                {"icons/c.png", Flat(Qt::cyan)}, {"m/a.png", amber},
                                                {"m/b.png", Flat(Qt::white)}, {"m/c.png", cyan}}));
    }

    // The editor on the picture, then its Mask button: the page once its
    // picture and menu are ready.
    MaskPage* OpenMaskPage(const IO::WFile& picture)
    {
        // Null means that the editor or the page did not open. A page that opened but failed is
        // still returned.
        if (!Testing::OpenEditorWith(picture))
            return nullptr;
        MaskPage* page = Testing::OpenFromToolStrip<MaskPage>("MaskButton");
        EXPECT_TRUE(page);
        if (!page)
            return nullptr;
        // A failed page ends the wait as well, so callers must still check IsReady before they use
        // the page.
        EXPECT_TRUE(PumpShellUntil([&] { return (page->IsReady() && page->IsMenuBuilt()) || page->HasFailed(); }));
        return page;
    }

    // Chooses the menu entry and waits until no load runs.
    static void Choose(MaskPage& page, int menu, int entry)
    {
        // The panel takes the entry first and the menu second, the reverse of this helper:
        // Choose(page, 2, 1) becomes SetSelectedItemState(1, 2).
        page.PanelOfMask->SetSelectedItemState(entry, menu);
        EXPECT_TRUE(PumpShellUntil([&] { return !page.IsLoadingMask(); }));
    }

    // The packaged entry of that name, as (category, entry).
    static std::pair<int, int> Packaged(const MaskPage& page, const QString& name)
    {
        // Matches the text shown in the menu, so the name has to be in the language the page was
        // built in. The first match wins.
        const auto& menu = page.PanelOfMask->MyItems();
        for (int c = 0; c < static_cast<int>(menu.size()); ++c)
            for (int e = 0; e < static_cast<int>(menu[c]->Items.size()); ++e)
                if (menu[c]->Items[e]->Text() == name)
                    return {c, e};
        // The test is marked as failed but goes on with the first entry, so the caller needs no
        // special case for a missing name.
        ADD_FAILURE() << "no entry " << name.toStdString();
        return {0, 0};
    }

    static void Drag(MaskPage& page, QPointF from, QPointF by, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Events go straight to the viewport and are handled before sendEvent returns, so the
        // state can be read right after the drag.
        QWidget* viewport = page.SwpAreaGrid->viewport();
        const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Eight even moves, so the page sees a path and not one jump: a drag by (40, 10) advances
        // 5 and 1.25 at a time.
        for (int step = 1; step <= 8; ++step)
            send(QEvent::MouseMove, from + by * step / 8.0, Qt::LeftButton);
        // The left button is what changed, but it is no longer held, hence NoButton for the
        // buttons still down.
        send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
    }

    static void Wheel(MaskPage& page, int delta)
    {
        // The wheel turns over the middle of the view with Ctrl held; the delta is an angle, 120
        // for one notch.
        QWidget* viewport = page.SwpAreaGrid->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

    static QImage BrushPixels(const MaskPage& page) { return page.BrushLayer()->GetTexture()->Pixels(); }

    Testing::LaunchedApp app;
    // How often the page asked whether to discard changes.
    int questions = 0;
    // The two masks differ in colour and size, so their encoded bytes cannot be mistaken for each
    // other.
    const QByteArray amber = Flat(QColor(250, 180, 20), {10, 10});
    const QByteArray cyan = Flat(QColor(20, 220, 230), {12, 7});
};

TEST_F(MaskPageTest, FromTheEditorTheMenuOffersEveryMaskAndDoneSavesTheStackAtThePhotosSize)
{
    InstallMaskPackage();
    IO::WFile picture = Testing::WriteTestPicture(StickerPhoto(320, 200), "sticker.png");
    // Set only so that the end of the test can see both values carried over to the saved file.
    picture.IsSticker = true;
    picture.OriginSources = QStringLiteral("camera,upload");
    MaskPage* page = OpenMaskPage(picture);
    ASSERT_TRUE(page && page->IsReady());

    // The packaged categories, then the package, whose mask without an icon
    // has no entry: its entries are Amber and Cyan, numbered 0 and 1.
    const auto& menu = page->PanelOfMask->MyItems();
    ASSERT_EQ(menu.size(), 3U);
    EXPECT_EQ(menu[0]->MenuItemText(), "Light");
    EXPECT_EQ(menu[1]->MenuItemText(), "Texture");
    ASSERT_EQ(menu[2]->Items.size(), 2U);
    EXPECT_EQ(menu[2]->Items[1]->Text(), "Cyan");
    EXPECT_EQ(menu[2]->Items[1]->Index(), 1);
    // Nothing to save or turn before a mask is chosen.
    for (const QPushButton* button : {page->Done, page->RotateLeft, page->RotateRight})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    Choose(*page, 2, 1);
    for (const QPushButton* button : {page->Done, page->RotateLeft, page->RotateRight})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    ASSERT_TRUE(page->MaskFile());
    EXPECT_EQ(Bytes(page->MaskFile()->FileFullPath()), cyan) << "the entry's own mask, not the one without an icon";
    EXPECT_FLOAT_EQ(page->MaskLayer()->Alpha(), 1.f) << "a new mask starts fully opaque";
    EXPECT_EQ(page->SliderOfOpacity->PropsSlider->Value(), 100);
    // Asked relative to the page, which tells whether the buttons themselves are hidden, whatever
    // the state of the window.
    EXPECT_FALSE(page->MirrorVert->isVisibleTo(page));
    EXPECT_FALSE(page->MirrorHoriz->isVisibleTo(page));
    EXPECT_EQ(page->MaskLayer()->BlendMode(), BlendModes::Normal) << "a shop mask without blending";
    Choose(*page, 2, 0);
    EXPECT_EQ(page->MaskLayer()->BlendMode(), BlendModes::Screen) << "\"screen\" names Screen";

    const auto [category, entry] = Packaged(*page, QStringLiteral("Vignette"));
    Choose(*page, category, entry);
    ASSERT_TRUE(page->Done->isEnabled());
    // This is the third mask chosen in a row. Each choice must replace the mask layer; adding one
    // every time would give six layers.
    EXPECT_EQ(page->Engine()->Layers().size(), 4U) << "the photo, the mask, the painting and the cut, once each";
    EXPECT_EQ(page->MaskLayer()->BlendMode(), BlendModes::Multiply);
    EXPECT_EQ(page->MaskLayer()->Width(), 320);
    EXPECT_EQ(page->MaskLayer()->Height(), 200);
    // The slider runs in percent and the layer's alpha from 0 to 1.
    page->SliderOfOpacity->PropsSlider->SetValue(50);
    EXPECT_FLOAT_EQ(page->MaskLayer()->Alpha(), 0.5f);

    page->Done->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }, 5000));
    Editor* editor = Testing::ShownEditor();
    // The list holds the opened picture and then the result, so the second entry shows that the
    // save has arrived.
    ASSERT_TRUE(PumpShellUntil([&] { return editor->LastImageFile().size() == 2; }, 5000));
    const IO::WFile& result = editor->LastImageFile().back();
    EXPECT_EQ(result.IsSticker, picture.IsSticker);
    EXPECT_EQ(result.OriginSources, picture.OriginSources);
    const QImage saved = Testing::ReadPicture(result);
    ASSERT_EQ(saved.size(), QSize(320, 200));
    // Column 20 lies in the clear quarter, columns 0 to 79, and column 200 well to the right of
    // it.
    EXPECT_EQ(qAlpha(saved.pixel(20, 100)), 0) << "the sticker's clear part stays clear";
    EXPECT_EQ(qAlpha(saved.pixel(200, 100)), 255);
    // The vignette darkens the corners in Multiply, at half its strength.
    const QRgb corner = StickerPhoto(320, 200).pixel(318, 198);
    // The red here is 40 + 180 * 318 / 320 = 218 before the mask. The saved value must lie between
    // 89 and 198: darker than the photo, but not as dark as the mask at full strength might make
    // it.
    EXPECT_LT(qRed(saved.pixel(318, 198)), qRed(corner) - 20) << "the mask is in the result";
    EXPECT_GT(qRed(saved.pixel(318, 198)), qRed(corner) / 2 - 20) << "at half its opacity";
    EXPECT_EQ(questions, 0);
}

TEST_F(MaskPageTest, TheProgramsOwnMasksAreNamedInTheLanguageAndAShopsAsTheyCome)
{
    const Testing::LanguageScope language;
    // The culture is set before the page is opened, because the menu takes its texts while it is
    // built.
    AppResources::SetCulture(QStringLiteral("de"));
    InstallMaskPackage();
    MaskPage* page = OpenMaskPage(Testing::WriteTestPicture(StickerPhoto(320, 200), "sticker.png"));
    ASSERT_TRUE(page && page->IsReady());

    const auto& menu = page->PanelOfMask->MyItems();
    ASSERT_EQ(menu.size(), 3U);
    EXPECT_EQ(menu[0]->MenuItemText(), "Licht");
    // Compared with the resource itself, so this follows the translation, while the names below
    // are spelled out.
    EXPECT_EQ(menu[1]->MenuItemText(), AppResources::add_text_texture());
    QStringList light;
    for (const auto& item : menu[0]->Items)
        light << item->Text();
    EXPECT_EQ(light, QStringList({"Warmes Streulicht", "Regenbogen", "Bokeh", "Sonnenschein"}));
    EXPECT_EQ(menu[1]->Items[3]->Text(), "Kratzer");
    // The package gives its own name, which stays as it is in every language.
    EXPECT_EQ(menu[2]->Items[1]->Text(), "Cyan");
}

TEST_F(MaskPageTest, DrawModePaintsUndoesResetsAndInvertsAndTheMaskTurnsInQuarters)
{
    MaskPage* page = OpenMaskPage(Testing::WriteTestPicture(StickerPhoto(300, 240), "draw.png"));
    ASSERT_TRUE(page && page->IsReady());
    const auto [category, entry] = Packaged(*page, QStringLiteral("Vignette"));
    Choose(*page, category, entry);
    ASSERT_TRUE(page->MaskLayer());

    // Four left turns come back to 0 and the photo's size; right turns run 90, 180, 270, 0.
    for (int turn = 0; turn < 4; ++turn)
        page->RotateLeft->click();
    EXPECT_EQ(page->MaskLayer()->Rotation(), 0);
    EXPECT_EQ(page->MaskLayer()->Width(), 300);
    for (const float expected : {90.f, 180.f, 270.f, 0.f}) {
        page->RotateRight->click();
        EXPECT_EQ(page->MaskLayer()->Rotation(), expected);
    }

    page->DrawBtn->click();
    ASSERT_TRUE(page->IsDrawMode());
    // Erasing the mask means painting the photo back over it, so the erase button goes with IsDraw
    // true and the draw button with IsDraw false.
    EXPECT_TRUE(page->EraseMaskBtn->isChecked());
    EXPECT_TRUE(page->BrushInfo()->IsDraw);

    QWidget* viewport = page->SwpAreaGrid->viewport();
    const QPointF middle(viewport->width() / 2.0, viewport->height() / 2.0);
    Drag(*page, middle, {40, 10});
    // The condition is never true, so this simply runs the event loop for 50 ms before the
    // painting is read.
    PumpShellUntil([] { return false; }, 50);
    EXPECT_EQ(page->StrokeCount(), 1U);
    EXPECT_GT(OpaquePixels(BrushPixels(*page)), 0) << "a stroke paints the photo back";
    page->drawUndo->click();
    PumpShellUntil([] { return false; }, 50);
    EXPECT_EQ(page->StrokeCount(), 0U);
    EXPECT_EQ(OpaquePixels(BrushPixels(*page)), 0);

    // A fresh stroke, so that the reset has something to remove and is not tested on an already
    // empty painting.
    Drag(*page, middle, {-30, 20});
    EXPECT_EQ(page->StrokeCount(), 1U);
    page->RefrashBtn->click();
    EXPECT_EQ(page->StrokeCount(), 0U);
    EXPECT_EQ(OpaquePixels(BrushPixels(*page)), 0);

    // Invert fills the clear painting and swaps the brush, twice over.
    page->InverseMaskBtn->click();
    EXPECT_TRUE(page->DrawMaskBtn->isChecked());
    EXPECT_FALSE(page->BrushInfo()->IsDraw);
    // 54000 of 72000 pixels: the photo's clear quarter, 75 columns of 240, stays out of the
    // inverted painting.
    EXPECT_EQ(OpaquePixels(BrushPixels(*page)), 300 * 240 * 3 / 4);
    page->drawUndo->click();
    EXPECT_EQ(OpaquePixels(BrushPixels(*page)), 300 * 240 * 3 / 4) << "no stroke to undo: nothing changes";
    page->InverseMaskBtn->click();
    EXPECT_TRUE(page->EraseMaskBtn->isChecked());
    EXPECT_TRUE(page->BrushInfo()->IsDraw);

    // Before/after: held, the painting goes under the photo and the panel's
    // Apply and Cancel wait; released, the stack is as it was.
    const auto layers = page->Engine()->Layers();
    QTest::mousePress(page->draworigin, Qt::LeftButton);
    EXPECT_EQ(page->Engine()->Layers().front(), page->BrushLayer());
    EXPECT_FALSE(page->drawDone->isEnabled());
    QTest::mouseRelease(page->draworigin, Qt::LeftButton);
    EXPECT_EQ(page->Engine()->Layers(), layers);
    EXPECT_TRUE(page->drawDone->isEnabled());

    // Ctrl+drag pans the surface by the drag and paints nothing.
    const double x = page->swapChainTransform.TranslateX;
    Drag(*page, middle, {24, 0}, Qt::ControlModifier);
    EXPECT_NEAR(page->swapChainTransform.TranslateX, x + 24, 1e-9);
    EXPECT_EQ(page->StrokeCount(), 0U);

    page->drawDone->click();
    EXPECT_FALSE(page->IsDrawMode());
    // Leaving the draw mode also resets the brush, which was on IsDraw true since the second
    // inversion.
    EXPECT_FALSE(page->BrushInfo()->IsDraw);
}

TEST_F(MaskPageTest, AFailedDownloadKeepsTheShownMaskAndChoiceAndOnlyAChangeIsAskedAbout)
{
    MaskPage* page = OpenMaskPage(Testing::WriteTestPicture(StickerPhoto(200, 160), "fail.png"));
    ASSERT_TRUE(page && page->IsReady());
    // The packaged menu, and a category whose mask is answered 404 here.
    auto broken = std::make_shared<Resources::Category>();
    broken->name = QStringLiteral("Far");
    auto missing = std::make_shared<Resources::Detail>();
    missing->name = QStringLiteral("Gone");
    missing->resource_url = m_service.Url(QStringLiteral("/masks/gone.jpg")).toString();
    // Unlike Vignette's Multiply, so a failed load that still applied the entry's blending would
    // be noticed below.
    missing->blendMode = QStringLiteral("Screen");
    missing->icon_url = QUrl(QStringLiteral("ms-appx:///Assets/masks/vignette_thumb.png"));
    broken->set_items({missing});
    // The list is extended and handed back whole. No package is installed here, so the new
    // category comes third, at index 2.
    QList<std::shared_ptr<Resources::Category>> categories = page->Categories();
    categories.append(broken);
    auto building = page->BuildMenu(categories);
    Testing::Settle(building);
    ASSERT_EQ(page->PanelOfMask->MyItems().size(), 3U);

    // Before any mask: nothing changed, so Close would not ask.
    Choose(*page, 2, 0);
    EXPECT_FALSE(page->MaskFile());
    EXPECT_FALSE(page->IsChange());
    EXPECT_FALSE(page->Done->isEnabled());
    // Other popups may be on the window too, so all of them are searched for the message.
    bool told = false;
    for (const MessagePopup* popup : page->window()->findChildren<MessagePopup*>())
        told = told || popup->Text() == "Download failed";
    EXPECT_TRUE(told);

    const auto [category, entry] = Packaged(*page, QStringLiteral("Vignette"));
    Choose(*page, category, entry);
    ASSERT_TRUE(page->MaskFile());
    const QString shown = page->MaskFile()->FileFullPath();
    // Fails while Vignette is shown. File, blending and the selected menu indexes must all stay
    // with Vignette, so that the menu never marks a mask that is not on the photo.
    Choose(*page, 2, 0);
    EXPECT_EQ(page->MaskFile()->FileFullPath(), shown);
    EXPECT_EQ(page->MaskLayer()->BlendMode(), BlendModes::Multiply);
    EXPECT_EQ(page->MenuIndex(), category);
    EXPECT_EQ(page->ItemIndex(), entry);

    // Three quick choices: the last one is shown.
    page->PanelOfMask->SetSelectedItemState(0, 0);
    page->PanelOfMask->SetSelectedItemState(1, 0);
    page->PanelOfMask->SetSelectedItemState(2, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return !page->IsLoadingMask(); }));
    EXPECT_TRUE(page->MaskFile()->FileFullPath().endsWith(QStringLiteral("bokeh.jpg")))
        << page->MaskFile()->FileFullPath().toStdString();

    page->EditorClose->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }, 5000));
    // Vignette and then Bokeh changed the photo, so closing asks once, and the hook's yes lets the
    // editor come back.
    EXPECT_EQ(questions, 1);
}

TEST_F(MaskPageTest, AFailedSaveStaysOnThePageSaysSoAndDrawsOnScreenAgain)
{
    MaskPage* page = OpenMaskPage(Testing::WriteTestPicture(StickerPhoto(160, 120), "failing.png"));
    ASSERT_TRUE(page && page->IsReady());
    const auto [category, entry] = Packaged(*page, QStringLiteral("Vignette"));
    Choose(*page, category, entry);
    // A frame must have reached the screen before the save, since the end of the test compares two
    // frames.
    ASSERT_TRUE(PumpShellUntil([&] { return !page->SwapChain->CurrentFrame().isNull(); }));

    // The temporary folder becomes a file: the result cannot be written.
    const QString temp = IO::WFile(QStringLiteral("Temp/x")).FileFullPath().section(u'/', 0, -2);
    ASSERT_TRUE(QDir(temp).removeRecursively());
    {
        QFile blocker(temp);
        // The file is closed at the end of this block but stays on disk, where it takes the
        // folder's name.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const auto saved = Testing::Settle(page->Save());
    // A failed save is an ordinary result: the task completes and its value is false, with no
    // exception for the caller to catch.
    ASSERT_TRUE(saved.IsCompletedSuccessfully());
    EXPECT_FALSE(saved.Value());
    EXPECT_TRUE(page->DestinationPipe->IsEmpty());
    bool told = false;
    for (const MessagePopup* popup : page->window()->findChildren<MessagePopup*>())
        told = told || !popup->Text().isEmpty();
    EXPECT_TRUE(told);

    // Taken after the failed save, so a new frame can only come from drawing that still goes to
    // the screen.
    const QImage before = page->SwapChain->CurrentFrame();
    page->SliderOfOpacity->PropsSlider->SetValue(20);
    EXPECT_TRUE(PumpShellUntil([&] { return page->SwapChain->CurrentFrame() != before; }))
        << "the change reaches the screen";
}

TEST_F(MaskPageTest, TabGoesRoundEveryControlAndPassesThePictureBy)
{
    MaskPage* page = OpenMaskPage(Testing::WriteTestPicture(StickerPhoto(160, 120), "tab.png"));
    ASSERT_TRUE(page && page->IsReady());
    QWidget& window = *page->window();
    ASSERT_TRUE(Quorbel::Testing::Activate(window));
    // The round starts on the picture itself, so the count of 0 also shows that Tab does not
    // return to it.
    page->SwpAreaGrid->setFocus(Qt::OtherFocusReason);
    const std::vector<QWidget*> reached = Quorbel::Testing::TabRound(window);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), page->SwpAreaGrid), 0);
    // The list holds the controls Tab did not reach, by name, so a failure says which ones they
    // are.
    EXPECT_EQ(Quorbel::Testing::Unreached(*page, reached), std::vector<std::string>());
}

TEST_F(MaskPageTest, CloseBeforeAnyMaskLeavesUnasked)
{
    MaskPage* page = OpenMaskPage(Testing::WriteTestPicture(StickerPhoto(120, 90), "close.png"));
    ASSERT_TRUE(page && page->IsReady());
    page->EditorClose->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }, 5000));
    // Nothing was chosen, so there is no change to lose and the hook must not be called.
    EXPECT_EQ(questions, 0);
}

TEST_F(MaskPageTest, BothHeadersButtonsDrawTheirIconsWithoutAnIconTheme)
{
    // In force before the page is opened, so its buttons get their icons while no theme is there
    // to supply them.
    const Testing::NoIconTheme noTheme;
    MaskPage* page = OpenMaskPage(Testing::WriteTestPicture(StickerPhoto(120, 90), "icons.png"));
    ASSERT_TRUE(page && page->IsReady());
    for (const QAbstractButton* button : std::initializer_list<const QAbstractButton*>{
             page->EditorClose, page->RotateLeft, page->RotateRight, page->DrawBtn, page->ToggleButton, page->Done,
             page->drawClose, page->drawUndo, page->draworigin, page->RefrashBtn, page->drawDone,
             page->InverseMaskBtn}) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_TRUE(Testing::IconDraws(button->icon()));
        // The tooltip may continue after the label, so only its beginning is compared.
        EXPECT_TRUE(button->toolTip().startsWith(button->text())) << "the text stays the label";
    }
}

TEST_F(MaskPageTest, AnUnreadablePictureIsToldAndTheEditorComesBack)
{
    // The editor gets a readable picture first. Opening the mask page is passed on as a callback,
    // so the helper decides when it happens.
    ASSERT_TRUE(Testing::OpenEditorWith(Testing::WriteTestPicture(StickerPhoto(80, 60), "spoilt.png")));
    Testing::ExpectASpoiltPictureGoesBack([] { Testing::OpenFromToolStrip<MaskPage>("MaskButton"); },
                                          Testing::ShownEditor()->window());
}

TEST_F(MaskPageTest, TheBrushWidthFollowsThePanelOverTheViewScale)
{
    MaskPage* page = OpenMaskPage(Testing::WriteTestPicture(StickerPhoto(2000, 1000), "brush.png"));
    ASSERT_TRUE(page && page->IsReady());
    // A work area 1000 wide and higher than 500 fits the photo at 0.5.
    QWidget* window = page->window();
    QWidget* viewport = page->SwpAreaGrid->viewport();
    // The viewport is narrower than its window by an amount the layout decides, so the window is
    // changed by the difference, up to three times, until the viewport fits.
    for (int attempt = 0; attempt < 3 && viewport->width() != 1000; ++attempt) {
        window->resize(window->width() + 1000 - viewport->width(), std::max(window->height(), 900));
        PumpShellUntil([&] { return viewport->width() == 1000; }, 500);
    }
    // The numbers below hold only for this width. 1000 / 2000 gives 0.5, and the height must be at
    // least 1000 * 0.5 = 500 so that it does not make the fit smaller.
    ASSERT_EQ(viewport->width(), 1000);
    ASSERT_GE(viewport->height(), 500);
    ASSERT_DOUBLE_EQ(page->FitScale(), 0.5);
    // The width is 53.33 divided by the view scale of 0.5, so a stroke looks equally wide on
    // screen at any zoom. The hardness is an eighth of the width.
    EXPECT_NEAR(page->BrushInfo()->BrushWidth, 106.67, 0.01);
    EXPECT_NEAR(page->BrushInfo()->BrushHardness, 13.33, 0.01);

    const auto [category, entry] = Packaged(*page, QStringLiteral("Vignette"));
    Choose(*page, category, entry);
    // Emits the panel's signal directly, without working its controls. A size of 40 gives the
    // width the page started with, so only the hardness, now three quarters of 13.33, and the
    // opacity move.
    emit page->brushSettings->onChanged(page->brushSettings, Controls::OnBrushSettingsChanged{40, 75, 0});
    EXPECT_NEAR(page->BrushInfo()->BrushWidth, 106.67, 0.01);
    EXPECT_NEAR(page->BrushInfo()->BrushHardness, 10, 0.01);
    EXPECT_NEAR(page->BrushInfo()->BrushOpacity, 0.1, 1e-6);

    // Two fingers spread to twice their distance: twice the view, half the width.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    const QPoint c(400, viewport->height() / 2);
    // Each statement sends one touch event with both fingers, because the temporary sequence
    // commits when it is destroyed. The distance goes from 100 to 200, which takes the scale from
    // 0.5 to 1.
    QTest::touchEvent(viewport, device.get()).press(0, c - QPoint(50, 0)).press(1, c + QPoint(50, 0));
    QTest::touchEvent(viewport, device.get()).move(0, c - QPoint(100, 0)).move(1, c + QPoint(100, 0));
    QTest::touchEvent(viewport, device.get()).release(0, c - QPoint(100, 0)).release(1, c + QPoint(100, 0));
    EXPECT_NEAR(page->swapChainTransform.ScaleX, 1.0, 1e-9);
    EXPECT_NEAR(page->BrushInfo()->BrushWidth, 53.33, 0.01);
    // After a zoom the hardness is an eighth of the new width again, about 6.67, and not three
    // quarters of that.
    EXPECT_NEAR(page->BrushInfo()->BrushHardness, 53.33 / 8, 0.01);
    EXPECT_EQ(page->StrokeCount(), 0U) << "a pinch paints nothing";

    // A Ctrl+wheel notch zooms by 1.04 and divides the width by it; at 5.0 nothing moves.
    Wheel(*page, 120);
    // The wheel scales the grid's own transform, which starts at 1, while the pinch above changed
    // swapChainTransform. The brush width follows both.
    EXPECT_NEAR(page->swapChaingridTransform.ScaleX, 1.04, 1e-9);
    EXPECT_NEAR(page->BrushInfo()->BrushWidth, 53.333 / 1.04, 0.01);
    // From 1 it takes 42 notches of 1.04 to pass 5, so these 60 are certain to reach the bound.
    for (int notch = 0; notch < 60; ++notch)
        Wheel(*page, 120);
    ASSERT_DOUBLE_EQ(page->swapChaingridTransform.ScaleX, 5.0);
    const float atTheBound = page->BrushInfo()->BrushWidth;
    // At the bound the scale no longer changes, so the width must not be divided by 1.04 again;
    // otherwise the brush would shrink with every further notch.
    Wheel(*page, 120);
    EXPECT_FLOAT_EQ(page->BrushInfo()->BrushWidth, atTheBound);
    EXPECT_NEAR(atTheBound, 53.333 / 5.0, 0.01);
}

TEST(MaskBlendNames, OnlyTheFirstLetterMayDifferInCase)
{
    // A name that matches no mode gives nullopt and not Normal, so the caller can tell an unknown
    // name from a chosen one. "sCreen" fails because its second letter differs in case.
    const std::vector<std::pair<QString, std::optional<BlendModes>>> cases = {
        {"screen", BlendModes::Screen}, {"Screen", BlendModes::Screen}, {"multiply", BlendModes::Multiply},
        {"sCreen", std::nullopt},       {"", std::nullopt},              {"Glow", std::nullopt}};
    for (const auto& [name, mode] : cases)
        EXPECT_EQ(MaskPage::BlendModeOf(name), mode) << name.toStdString();
}

} // namespace
} // namespace Quorbel::Editor::Mask
