/*
 * Drives the add page inside a launched app, from opening it over the editor to the picture its
 * Done hands back. Items reach the page through named pipes: a test writes a batch or an answer,
 * lets the page read it, then checks the sprites, the layers in the draw engine and the messages
 * that were shown. Because loading, pop-in and layout run on the event loop, steps are followed by
 * pumping until a condition holds. Hooks and pipes outlive a single test, so the fixtures set them
 * up and clear them around each one.
 */
#include "editor/toolpages/AddPage.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "resources/Detail.h"
#include "resources/DetailArgs.h"
#include "controls/tests/support/FakePhotoChooser.h"
#include "core/pipes/PipeManager.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/sliders/SliderControl.h"
#include "editor/core/Editor.h"
#include "editor/popups/EditorPopups.h"
#include "editor/sprites/ILensFlare.h"
#include "editor/sprites/ITextInput.h"
#include "editor/sprites/LensFlareSprite.h"
#include "editor/sprites/SpriteElement.h"
#include "editor/sprites/tests/support/FakeLensFlare.h"
#include "editor/sprites/Sprite.h"
#include "editor/tests/support/MouseInput.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/PictureFiles.h"
#include "editor/toolpages/LaidItemLook.h"
#include "editor/toolpages/SlidingPart.h"
#include "editor/toolpages/ToolPanel.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/window/SuspensionManager.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QApplication>
#include <QWheelEvent>

#include "texts/AppResources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

namespace Quorbel::Editor {
namespace {

using Testing::LaunchedApp;
using Testing::Picture;
using Testing::PumpShellUntil;
using Testing::Write;
using Testing::WritePicture;

// A pipe is found by its name, so a value written here under one of these names is what the page
// reads when it opens a pipe of the same name. Values stay until read, which is why DrainPipes
// empties both around each test.
const QString PhotoPipe = QStringLiteral("OpenAddPhotoPipe");
const QString StickerPipe = QStringLiteral("ClipartReturnPipe Args");

Resources::DetailArgsPtr Sticker(const IO::WFile& file, const QString& type = {})
{
    auto args = std::make_shared<Resources::DetailArgs>();
    args->Result = file;
    args->Type = type;
    return args;
}

// The share of pixels where two pictures of one size differ by more than
// tolerance in a channel.
double DifferentShare(const QImage& a, const QImage& b, int tolerance = 40)
{
    // One common format makes the channel values comparable, alpha included. Pictures of different
    // size count as wholly different and give 1, which satisfies a "greater than" check by itself;
    // compare the sizes first where that matters.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return 1;
    int different = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            // A pixel counts once however many channels differ, and a difference equal to the
            // tolerance still passes. With tolerance 0 any change counts, which is how the drawing
            // test asks for exact pixels.
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance
                || std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++different;
        }
    return static_cast<double>(different) / (x.width() * x.height());
}

QPointF CentreInPicture(const AddPage& page, const SpriteBase& sprite)
{
    // Mapping the item's middle to its parent takes its position and rotation along, and dividing
    // by the page's scale turns the result into picture pixels. With a scale of 0.5, a centre at
    // (150, 100) in the parent is (300, 200) in the picture, so the value can be compared across
    // page sizes.
    return sprite.mapToParent(QPointF(sprite.Width() / 2, sprite.Height() / 2)) / page.Scale();
}

// Gives each test a launched app, a fake photo chooser, a list of the messages shown and a switch
// between phone and desktop placement. The app is the first member, so it is built before the
// others and destroyed after them.
class AddPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pages are opened by name, so both must be registered before anything navigates to
        // "Editor" or "AddPage".
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<AddPage>("AddPage");
        EditorPopups::Install();
        // Both hooks are static and capture this fixture, so they would dangle if they stayed set
        // after the test; TearDown clears them while the fixture still exists. IsPhone reads the
        // flag at each call, so a test can set phone in its body before it opens the page.
        ToolPageMessage::ShowError = [this](QString message) { errors.push_back(message); };
        AddPage::IsPhone = [this] { return phone; };
        DrainPipes();
    }
    static void DrainPipes()
    {
        // A pipe can hold several values and Read takes one at a time, hence the inner loop until
        // it is empty.
        for (const QString& pipe : {PhotoPipe, StickerPipe})
            while (!IO::PipeManager::IsEmpty(pipe))
                IO::PipeManager::Read(pipe);
    }
    void TearDown() override
    {
        DrainPipes();
        ToolPageMessage::ShowError = nullptr;
        AddPage::IsPhone = nullptr;
        Editor::Popups = nullptr;
        // The close test stores a lambda here that refers to its own local variables, so it must
        // not be left for the next test.
        EditorComponent::AskToDiscard = nullptr;
    }

    // Looks the frame up on each call instead of keeping a reference, because the restore test
    // destroys the app and builds another one midway.
    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }

    // The add page over the editor, opened as the editor opens it with a
    // sticker batch waiting, and settled.
    AddPage* OpenWithStickers(const IO::WFile& picture, const Resources::DetailArgsCollection& stickers)
    {
        // These are EXPECT checks because gtest's fatal ASSERT forms can't be used in a function
        // that returns a value. A failure therefore carries on to the return, and callers must
        // check the pointer for null before using it.
        EXPECT_NE(Testing::OpenEditorWith(picture), nullptr);
        // The batch has to be in the pipe before Navigate, since the page receives just the pipe's
        // name and reads what is waiting there. An empty collection is written as well, and the
        // page counts it as a sticker batch in ItemsOpen.
        IO::Pipe<Resources::DetailArgsCollection>(StickerPipe).Write(stickers);
        Frame().Navigate(QStringLiteral("AddPage"),
                         QVariantMap{{"ClipartReturnPipe", StickerPipe},
                                     {"SourceImageFile", EditorComponent::FileToParameter(picture)},
                                     {"DestinationPipe", QStringLiteral("open edior Pipe")}});
        auto* page = qobject_cast<AddPage*>(Frame().Content());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(Settled(page));
        }
        return page;
    }
    // Loaded, read, popped in, and the layout passes after that run.
    static bool Settled(AddPage* page)
    {
        // Polls for up to five seconds and remembers the outcome. The pop-in wait after it runs in
        // either case, so a page that never became ready returns false a little later, not at
        // once.
        const bool settled = PumpShellUntil([page] {
            if (!page->IsPrepared() || page->IsBusy() || !page->LetRender())
                return false;
            return true;
        }, 5000);
        // The half-second pop-in of the newest item, which overshoots 1 on its way.
        Testing::PumpShell(650);
        return settled;
    }

    // One mouse stroke over the canvas through these viewport points.
    static void Stroke(AddPage& page, std::initializer_list<QPointF> points)
    {
        // Needs at least one point, since the first and last are read without a check. For points
        // a and b it sends a press at a, moves to a and b that are each shifted one pixel right,
        // and a release at b. The shift makes the first move differ from the press. sendEvent
        // delivers directly, so the handlers have run when this returns.
        QWidget* viewport = page.ImageAreaGrid->viewport();
        auto send = [viewport](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, *points.begin(), Qt::LeftButton);
        for (QPointF at : points)
            send(QEvent::MouseMove, at + QPointF(1, 0), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, *(points.end() - 1), Qt::NoButton);
    }
    static QPointF ViewportPoint(const AddPage& page, const SpriteBase& sprite, QPointF fraction)
    {
        // The fraction runs from (0, 0) at the item's top left to (1, 1) at its bottom right.
        // Going through the content rectangle and the scene takes in rotation, zoom and scrolling,
        // so the point has to be computed afresh after any of these change. The view answers in
        // whole pixels, so the result can be off by a fraction of one.
        const QPointF scene =
            sprite.ContentRect()->mapToScene(QPointF(sprite.Width() * fraction.x(), sprite.Height() * fraction.y()));
        return page.ImageAreaGrid->mapFromScene(scene);
    }
    static QImage Pixels(const SpriteBase& sprite)
    {
        // The layer paints its brushes before the texture is read, so strokes made just now are in
        // the result. The deep copy keeps an image saved earlier from changing when later strokes
        // are painted.
        sprite.Layer()->PaintBrushes();
        return sprite.Layer()->GetTexture()->Pixels().copy();
    }

    LaunchedApp app;
    Testing::FakePhotoChooser::Installed chooser;
    std::vector<QString> errors;
    bool phone = false;
};

// Takes the long way in, from the editor's button through the chooser and its pipe, instead of
// OpenWithStickers. The placement is then read back in picture pixels and replayed with QPainter
// on the source, which gives a reference that doesn't depend on the page's own drawing.
TEST_F(AddPageTest, AnAddedPhotoMovedResizedAndTurnedIsDrawnIntoTheResultWhereItLay)
{
    const QImage source = Picture(600, 400);
    const IO::WFile picture = WritePicture(source, "add-source.png", "photo-1");
    const QImage photoPixels = Picture(120, 90, 77);
    const IO::WFile photo = WritePicture(photoPixels, "add-photo.png", "photo-9");
    Editor* editor = Testing::OpenEditorWith(picture);
    ASSERT_NE(editor, nullptr);
    auto* addPhoto = editor->findChild<QPushButton*>("AddPhotoButton");
    ASSERT_TRUE(addPhoto->isVisibleTo(editor)) << "the photo-source popup is installed";
    EXPECT_FALSE(editor->findChild<QPushButton*>("TextButton")->isVisibleTo(editor)) << "no text input yet";

    // The photo-source popup opens; the chosen photo arrives through its pipe.
    addPhoto->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::FakePhotoChooser::Last != nullptr; }));
    Testing::FakePhotoChooser::Last->Choose(photo);
    ASSERT_TRUE(PumpShellUntil([this] { return qobject_cast<AddPage*>(Frame().Content()) != nullptr; }, 5000));
    auto* page = qobject_cast<AddPage*>(Frame().Content());
    ASSERT_TRUE(Settled(page));
    ASSERT_EQ(page->SpriteArray().size(), 1u);
    auto* sprite = dynamic_cast<Sprite*>(page->CurrentSprite());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->ActivateAndEnableManipulation());
    EXPECT_EQ(page->ItemsOpen, QStringList{"add_photo"});
    EXPECT_EQ(page->DrawEngine()->Layers().size(), 3u) << "picture, tint, photo";
    EXPECT_NEAR(CentreInPicture(*page, *sprite).x(), 300, 1) << "a photo lands in the middle";

    // Moved, made larger about its centre and turned, as its handles do.
    sprite->SetTranslationX(60 * page->Scale());
    sprite->SetTranslationY(-25 * page->Scale());
    // Changing the width moves the item's centre, so the centre is noted first and the position is
    // shifted by the difference afterwards. Without that correction the two checks below would
    // measure the resize as well as the move.
    const QPointF kept = sprite->mapToParent(QPointF(sprite->Width() / 2, sprite->Height() / 2));
    sprite->UpdateLayoutViaWidthKoeficient(1.5);
    sprite->setPos(sprite->pos() + kept - sprite->mapToParent(QPointF(sprite->Width() / 2, sprite->Height() / 2)));
    Testing::PumpShell(50);
    // The photo started at the middle of 600 × 400, which is (300, 200). Moving it by (60, -25)
    // picture pixels gives (360, 175). The translations above are multiplied by the page's scale
    // because items are placed in scaled units.
    EXPECT_NEAR(CentreInPicture(*page, *sprite).x(), 360, 1);
    EXPECT_NEAR(CentreInPicture(*page, *sprite).y(), 175, 1);
    sprite->Rotate(20);
    Testing::PumpShell(50);
    // Centre and size are divided by the scale because Done draws at the picture's full size,
    // while the item is measured on the scaled canvas.
    const QPointF centre = CentreInPicture(*page, *sprite);
    const QSizeF size = QSizeF(sprite->Width(), sprite->Height()) / page->Scale();
    const qreal rotation = sprite->Rotation(); // the sprite goes with its page on Done
    // The shorter side is 400, a third of it is about 133.3, and one and a half times that is 200.
    EXPECT_NEAR(size.width(), 200, 1) << "a third of the shorter side, made half as large again";

    page->DoneButton->click();
    // Done replaces the page with an editor, so the pointer is fetched again in each round instead
    // of trusting the one from the start. Two files mean that the result was added behind the
    // original, and waiting for the reload to end makes back() the finished picture.
    ASSERT_TRUE(PumpShellUntil([&editor] {
        editor = Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 5000));
    const IO::WFile result = editor->LastImageFile().back();
    // The picture's own source comes first and the added photo's follows, joined by a comma.
    EXPECT_EQ(result.OriginSources, "photo-1,photo-9");
    QImage reference = source.copy();
    {
        // Moving the origin to the centre, turning, and then drawing a rectangle centred on the
        // origin rotates the photo about its middle; another order would swing it around a corner
        // of the picture. The block ends the painter before the image is compared.
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(centre);
        painter.rotate(rotation);
        painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), photoPixels);
    }
    const QImage written(result.FileFullPath());
    EXPECT_EQ(written.size(), source.size());
    // Resampling along the photo's edges may differ a little, so up to 2% of the pixels may be
    // off. The second check stops a result without the photo from passing: at about 200 × 150 the
    // photo covers 12.5% of the picture, well over the 5% asked for.
    EXPECT_LT(DifferentShare(written, reference), 0.02);
    EXPECT_GT(DifferentShare(written, source), 0.05) << "the photo is there at all";
    EXPECT_TRUE(errors.empty());
}

// Closes twice with one question hook, first declined and then accepted. The hook counts its calls
// and reads answer at the time it is asked, so changing the variable between the clicks is enough.
TEST_F(AddPageTest, CloseAsksAndWritesNothing)
{
    const IO::WFile picture = WritePicture(Picture(300, 200), "close-source.png");
    AddPage* page = OpenWithStickers(picture, {Sticker(WritePicture(Picture(40, 30, 5), "close-sticker.png"))});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SpriteArray().size(), 1u);
    int asked = 0;
    bool answer = false;
    EditorComponent::AskToDiscard = [&]() -> QCoro::Task<bool> {
        ++asked;
        co_return answer;
    };
    page->CloseButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return asked == 1; }));
    // Nothing signals that a page has stayed, so the loop runs a while longer to give a wrong
    // navigation time to happen before the check.
    Testing::PumpShell(100);
    EXPECT_EQ(Frame().Content(), page) << "declined: the page stays";
    answer = true;
    page->CloseButton->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }));
    EXPECT_EQ(asked, 2);
    // The list still holds just the picture the editor was opened with, so closing added no
    // result.
    EXPECT_EQ(Testing::ShownEditor()->LastImageFile().size(), 1u);
}

// The system ends the run on the add page; the next start restores the
// session, with no pipe of the last run left: the page shows its picture and
// its Done hands the result to the editor below it, whose edits it keeps.
// After a restart the page comes back on its picture with the stickers laid
// on it where they were left, moved, turned and resized, and its Done draws
// them into the result; what the state cannot keep is said.
TEST_F(AddPageTest, ARestoredPageBringsBackItsStickersAndItsDoneDrawsThem)
{
    // Saves the session, destroys the app and launches a new one in the same process. Pointers to
    // the old page and its sprites are dead from that moment, so what has to be compared is copied
    // out first.
    const QImage source = Picture(300, 200);
    const IO::WFile picture = WritePicture(source, "restore-source.png", "photo-1");
    AddPage* page = OpenWithStickers(picture, {Sticker(WritePicture(Picture(40, 30, 5), "restore-sticker.png")),
                                               Sticker(WritePicture(Picture(30, 30, 9), "restore-second.png"))});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SpriteArray().size(), 2u);
    SpriteBase* moved = page->SpriteArray().front();
    // The offsets are picture pixels turned into canvas units: 40 to the right and 25 up. Just the
    // first sticker is changed, so the second shows that an untouched item comes back as well.
    moved->SetTranslationX(moved->TranslationX() + 40 * page->Scale());
    moved->SetTranslationY(moved->TranslationY() - 25 * page->Scale());
    moved->SetRotation(30);
    moved->SetWidth(moved->Width() * 1.5);
    moved->SetHeight(moved->Height() * 1.5);
    Testing::PumpShell();
    // Positions and widths are stored in picture pixels, because the page may come back at another
    // scale. The rotation needs no conversion and is compared exactly.
    struct Laid {
        QPointF centre;
        double width, rotation;
    };
    std::vector<Laid> before;
    for (const SpriteBase* sprite : page->SpriteArray())
        before.push_back({CentreInPicture(*page, *sprite), sprite->Width() / page->Scale(), sprite->Rotation()});
    // The tests after this one start with nothing to restore.
    const auto forget = qScopeGuard([] {
        // Clears both the state in memory and its file, since either could make a later launch
        // restore this page. The guard also runs when an ASSERT leaves the test early.
        SuspensionManager::SessionState().clear();
        QFile::remove(SuspensionManager::SessionStateFilePath());
    });
    // The order matters: the session is saved while the page still exists, and the old app is gone
    // before the new one is built. Emptying the pipes in between takes away what a real restart
    // would lose, so the stickers can only come back from the saved state.
    app.app->SaveSession(false);
    app.app.reset();
    DrainPipes();
    IO::Pipe<>(QStringLiteral("open edior Pipe")).Clear();
    app.app = std::make_unique<App>();
    app.app->OnLaunched({ActivationKind::Launch, {}});

    ASSERT_TRUE(PumpShellUntil([this] { return qobject_cast<AddPage*>(Frame().Content()) != nullptr; }, 5000));
    page = qobject_cast<AddPage*>(Frame().Content());
    ASSERT_TRUE(Settled(page)) << "the canvas is prepared";
    // The picture's middle row is bright green over a blue of 90 throughout;
    // the stickers lie round its centre, its left end is clear.
    const QRect canvas = page->ImageAreaGrid->rect();
    // Samples a quarter of the canvas width in from the left, on the middle row. On a canvas 800
    // wide that is near x = 200, where the picture shows but no sticker lies. The canvas point is
    // mapped to the page because the whole page was grabbed.
    const QColor middle = page->grab().toImage().pixelColor(
        page->ImageAreaGrid->mapTo(page, QPoint(canvas.center().x() - canvas.width() / 4, canvas.center().y())));
    EXPECT_NEAR(middle.blue(), 90, 12) << "the picture is drawn";
    EXPECT_GT(middle.green(), 200) << "the picture is drawn";
    ASSERT_EQ(page->SpriteArray().size(), before.size());
    // Same index, same sticker: the stacking order must come back as well, or the moved sticker's
    // values would be compared with the other one's.
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const SpriteBase& sprite = *page->SpriteArray()[i];
        const QPointF centre = CentreInPicture(*page, sprite);
        EXPECT_NEAR(centre.x(), before[i].centre.x(), 1);
        EXPECT_NEAR(centre.y(), before[i].centre.y(), 1);
        EXPECT_NEAR(sprite.Width() / page->Scale(), before[i].width, 1);
        EXPECT_DOUBLE_EQ(sprite.Rotation(), before[i].rotation);
        // The enlargement has to come back as width, not as a scale left on the item.
        EXPECT_DOUBLE_EQ(sprite.CTScale(), 1);
    }
    EXPECT_TRUE(errors.empty());

    page->DoneButton->click();
    Editor* editor = nullptr;
    ASSERT_TRUE(PumpShellUntil([&editor] {
        editor = Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 5000));
    EXPECT_EQ(editor->LastImageFile().front().FilePath(), picture.FilePath()) << "the edits before it are kept";
    const QImage result(editor->LastImageFile().back().FileFullPath());
    ASSERT_EQ(result.size(), source.size());
    // The moved sticker is drawn where it was left, not where it first lay.
    const QPoint at = before.front().centre.toPoint();
    // Compares a 10 × 10 square around the saved centre with the same square of the source. More
    // than half of its pixels must differ, which needs a sticker lying right there.
    EXPECT_GT(DifferentShare(result.copy(at.x() - 5, at.y() - 5, 10, 10), source.copy(at.x() - 5, at.y() - 5, 10, 10)), 0.5);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AddPageTest, AStateWithItemsThatCouldNotBeKeptSaysSoWhenLaidAgain)
{
    const IO::WFile picture = WritePicture(Picture(300, 200), "restore-note.png");
    AddPage* page = OpenWithStickers(picture, {});
    ASSERT_NE(page, nullptr);
    // A text or a flare makes no file to keep, and neither does erasing.
    page->SetLaidItemsState({{"notKept", true},
                             {"0", QVariantMap{{"file", EditorComponent::FileToParameter(IO::WFile("Temp/gone.png"))},
                                               {"x", 0.0}, {"y", 0.0}}}});
    // Reading the state before the items are laid must hand the note back, so a page that is saved
    // again in between doesn't lose it.
    EXPECT_TRUE(page->LaidItemsState().value("notKept").toBool()) << "kept until laid";
    Testing::Settle(page->RestoreLaidItems());
    // The entry names a file that doesn't exist, so it produces no item, and the restore still
    // runs to its end.
    EXPECT_TRUE(page->SpriteArray().empty());
    ASSERT_FALSE(errors.empty());
    // Checks the last message alone, so one about the missing file may come before it.
    EXPECT_EQ(errors.back(), AppResources::add_page_items_not_kept());
}

// What the item panels set on a sticker or photo comes back with it: each
// setting is changed from what a new item has, the state is saved and laid
// again on a fresh page, and the laid item shows the setting as it was left.
// The stacking comes back too, and a state saved before a setting was kept
// leaves that setting as a new item has it.
TEST_F(AddPageTest, WhatThePanelsSetOnAStickerComesBackWithIt)
{
    // Each setting is read before and after it is changed on the lower sticker, giving one list of
    // fresh values and one of set values. The saved state is then laid on a new page twice: as it
    // is, where the set values must appear, and with the look's keys removed, where the fresh ones
    // must.
    const IO::WFile picture = WritePicture(Picture(300, 200), "look-source.png");
    const IO::WFile first = WritePicture(Picture(40, 30, 5), "look-first.png");
    const IO::WFile second = WritePicture(Picture(30, 30, 9), "look-second.png");
    AddPage* page = OpenWithStickers(picture, {Sticker(first), Sticker(second)});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SpriteArray().size(), 2u);
    auto drag = [](QPointF by) {
        Platform::ManipulationDeltaRoutedEventArgs e;
        e.Delta.Translation = by;
        return e;
    };
    // Pairs a change with the values that show it. The values go through QDebug into text, so
    // settings with different types and counts can be compared as strings and a failure prints
    // both sides.
    struct Setting {
        const char* name;
        std::function<void(SpriteBase&)> set;
        std::function<QVariantList(const SpriteBase&)> values;
        // The values as text, which a failure prints.
        QString read(const SpriteBase& sprite) const
        {
            QString text;
            QDebug(&text) << values(sprite);
            return text;
        }
    };
    // Fractions are multiplied by 1000 and rounded before they are compared, so an opacity of 0.4
    // reads as 400 and float noise doesn't matter. To cover another panel setting, add a row whose
    // set moves it away from a new item's value; the loop below refuses a row that changes
    // nothing.
    const std::vector<Setting> settings = {
        {"opacity", [](SpriteBase& s) { s.SetAlpha(0.4); },
         [](const SpriteBase& s) { return QVariantList{qRound(s.Alpha() * 1000)}; }},
        {"hue", [](SpriteBase& s) { s.SetHue(120); }, [](const SpriteBase& s) { return QVariantList{s.Hue()}; }},
        {"blend", [](SpriteBase& s) { s.SetBlendmode(LumetraC::BlendModes::Screen); },
         [](const SpriteBase& s) { return QVariantList{static_cast<int>(s.Blendmode())}; }},
        {"colour", [](SpriteBase& s) { s.SetColor(QColor(200, 30, 40, 196)); },
         [](const SpriteBase& s) { return QVariantList{s.Color().rgba()}; }},
        {"shadow", [](SpriteBase& s) { s.SetShadow(12, 20, -30, true); },
         [](const SpriteBase& s) {
             // Reads the shadow from the layer and from the sprite's own fields. The layer draws
             // it and the fields hold the sprite's numbers, so restoring one side alone fails
             // here. The tilt and skew rows check both sides in the same way.
             return QVariantList{s.Layer()->HasShadow(), s.Layer()->ShadowBlur(), s.Layer()->ShadowOffset(),
                                 s.shadowBlur, s.ShadowPosX, s.ShadowPosY};
         }},
        {"tilt", [&drag](SpriteBase& s) { auto e = drag({25, -15}); s.PerspectivPanel_ManipulationDelta(e); },
         [](const SpriteBase& s) {
             return QVariantList{s.Layer()->RotationX(), s.Layer()->RotationY(), s.PP().RotationX, s.PP().RotationY};
         }},
        {"skew", [&drag](SpriteBase& s) { auto e = drag({12, 2}); s.skewManipulationDelta(nullptr, e); },
         [](const SpriteBase& s) {
             return QVariantList{qRound(s.CTcontent().SkewX * 1000), qRound(s.CTcontent().SkewY * 1000),
                                 qRound(s.Layer()->SkewX() * 1000), qRound(s.Layer()->SkewY() * 1000)};
         }},
        {"mirror", [](SpriteBase& s) {
             // As a corner handle dragged across the opposite side leaves it.
             s.Layer()->FlipHorizontal();
             // The layer's flip goes together with a negative horizontal scale on the item, so
             // both are set. What is compared afterwards are the layer's two flip flags.
             auto t = s.RenderTransform();
             t.ScaleX = -t.ScaleX;
             s.SetRenderTransform(t);
         },
         [](const SpriteBase& s) {
             return QVariantList{s.Layer()->IsFlippedHorizontally(), s.Layer()->IsFlippedVertically()};
         }},
    };
    SpriteBase& lower = *page->SpriteArray().front();
    SpriteBase& upper = *page->SpriteArray().back();
    std::vector<QString> fresh, set;
    // The settings pile up on one sticker: fresh is read after the earlier rows were applied, and
    // set before the later ones. A row must therefore leave the values of the other rows alone, or
    // the comparison on the restored page fails for a setting that was kept correctly.
    for (const Setting& setting : settings) {
        fresh.push_back(setting.read(lower));
        setting.set(lower);
        set.push_back(setting.read(lower));
        EXPECT_NE(set.back(), fresh.back()) << setting.name << " is changed from a new item's";
    }
    // The first sticker is tapped to the top, over the second.
    lower.setZValue(upper.zValue() + 1);
    // Stacking lives in two places, the z value in the scene and the layer order in the engine,
    // and both are changed as a tap would. The sticker that was laid first should then come back
    // as the last of the restored sprites.
    lower.BringToFront(page->DrawEngine());
    const QVariantMap state = page->LaidItemsState();

    // Laid again: what it was left with. A state saved before the panels'
    // settings were kept: what a new item has.
    QVariantMap older = state;
    // The keys to remove are taken from LaidItemLook itself, so a setting added there is stripped
    // here too without a change to this loop. The file and position keys stay, so the item can
    // still be laid. toMap gives a copy, which is why the trimmed map is written back.
    for (auto it = older.begin(); it != older.end(); ++it) {
        QVariantMap item = it.value().toMap();
        for (const QString& key : LaidItemLook::Read(lower).keys())
            item.remove(key);
        it.value() = item;
    }
    const struct {
        const char* what;
        QVariantMap saved;
        std::vector<QString> expected;
    } cases[] = {{"as left", state, set}, {"an older state", older, fresh}};
    for (const auto& [what, saved, expected] : cases) {
        SCOPED_TRACE(what);
        // Each case gets its own page with an empty batch, so the sprites found afterwards come
        // from the state alone.
        AddPage* restored = OpenWithStickers(picture, {});
        ASSERT_NE(restored, nullptr);
        restored->SetLaidItemsState(saved);
        Testing::Settle(restored->RestoreLaidItems());
        ASSERT_EQ(restored->SpriteArray().size(), 2u);
        const SpriteBase* top = restored->SpriteArray().back();
        ASSERT_TRUE(top->ImageFile);
        EXPECT_EQ(top->ImageFile->FilePath(), first.FilePath()) << "the tapped sticker is laid on top";
        for (std::size_t i = 0; i < settings.size(); ++i)
            EXPECT_EQ(settings[i].read(*top), expected[i]) << settings[i].name;
    }
    EXPECT_TRUE(errors.empty());
}

// Uses static functions of the page and needs no app, so it runs without the fixture.
TEST(AddPagePlacement, BatchesAndSvgRaster)
{
    // Three stickers on a phone lie along the diagonal; one lies in the middle.
    const auto diagonal = AddPage::BatchPlaces(3, 400, 200, true);
    // Places are offsets from the picture's middle. Three items sit at a quarter, a half and three
    // quarters of the size: for 400 × 200 the first is at (100, 50), which is (-100, -50) from the
    // middle.
    ASSERT_EQ(diagonal.size(), 3u);
    EXPECT_EQ(diagonal[0], QPointF(-100, -50));
    EXPECT_EQ(diagonal[1], QPointF(0, 0));
    EXPECT_EQ(diagonal[2], QPointF(100, 50));
    EXPECT_EQ(AddPage::BatchPlaces(1, 400, 200, true)[0], QPointF(0, 0));
    // Elsewhere: the middle first, then a spiral out from m / 10.
    const auto spiral = AddPage::BatchPlaces(12, 600, 300, false);
    EXPECT_EQ(spiral[0], QPointF(0, 0));
    // The shorter side of 600 × 300. The first radius is 300 / 10 = 30 and the angle step is 2π /
    // (30 / 30), a full turn, so the second place is (30, 0) up to rounding. The third lies 300 /
    // 30 = 10 further out, at 40, and no place may lie beyond 100 + 10 = 110.
    const double m = 300;
    const double angle = 2 * std::numbers::pi / (m / 10 / 30);
    EXPECT_NEAR(spiral[1].x(), std::cos(angle) * m / 10, 1e-9);
    EXPECT_NEAR(spiral[1].y(), std::sin(angle) * m / 10, 1e-9);
    EXPECT_NEAR(std::hypot(spiral[2].x(), spiral[2].y()), m / 10 + m / 30, 1e-9);
    for (const QPointF p : spiral)
        EXPECT_LE(std::hypot(p.x(), p.y()), m / 3 + m / 30 + 1e-9) << "swings around m / 3";

    struct Raster {
        QSizeF art, expected;
    };
    // The art's longer side is stretched to the picture's shorter side and the other follows in
    // proportion. With a 3000 × 2000 picture, 200 × 100 grows tenfold to 2000 × 1000, and upright
    // art does the same with its height.
    for (const Raster r : {Raster{{200, 100}, {2000, 1000}}, Raster{{100, 200}, {1000, 2000}}})
        EXPECT_EQ(AddPage::SvgRasterSize(r.art, 3000, 2000), r.expected) << r.art.width();
}

TEST_F(AddPageTest, StickerBatchesLandWhereTheyShouldAndBadOnesLeaveNoItem)
{
    // Has to be set before the page opens, because the batch is placed while it opens. It selects
    // the diagonal that the positions below expect.
    phone = true;
    const IO::WFile picture = WritePicture(Picture(300, 200), "batch-source.png", "photo-1");
    IO::WFile svg = Write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                                "<rect width=\"200\" height=\"100\" fill=\"#0a0\"/></svg>",
                                "wide.svg");
    // The identifier is the beginning of "st-11" on purpose. A source list that looked for it as a
    // plain substring would take it as already present and drop it.
    svg.OriginSources = QStringLiteral("st-1");
    const IO::WFile raster = WritePicture(Picture(40, 30, 5), "batch-sticker.png", "st-11");
    const IO::WFile broken = Write("not a picture", "broken-sticker.png");
    // The unreadable sticker stands in the middle of the batch, so the test shows both that
    // reading goes on after a failure and that the later sticker keeps its own place.
    AddPage* page = OpenWithStickers(picture, {Sticker(raster), Sticker(broken), Sticker(svg, "svg")});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SpriteArray().size(), 2u) << "the unreadable sticker adds nothing";
    EXPECT_EQ(errors.size(), 1u);
    // Picture, tint and the two stickers that could be read make four.
    EXPECT_EQ(page->DrawEngine()->Layers().size(), 4u) << "no layer left behind";
    EXPECT_EQ(page->ItemsOpen, QStringList{"sticker"});
    // With a width of 300 and a height of 200 the first sticker is centred at (75, 50) and the
    // last one at x = 225. Had the places been dealt out to readable stickers alone, the last
    // would lie elsewhere.
    const double w = page->LayerWidth(), h = page->LayerHeight();
    EXPECT_NEAR(CentreInPicture(*page, *page->SpriteArray()[0]).x(), w / 2 - w / 4, 1);
    EXPECT_NEAR(CentreInPicture(*page, *page->SpriteArray()[0]).y(), h / 2 - h / 4, 1);
    EXPECT_NEAR(CentreInPicture(*page, *page->SpriteArray()[1]).x(), w / 2 + w / 4, 1)
        << "the third place, though the second sticker failed";
    // Vector art drawn once at the picture's shorter side, then a picture.
    EXPECT_EQ(page->SpriteArray()[1]->ImageOriginalWidth(), 200);
    EXPECT_EQ(page->SpriteArray()[1]->ImageOriginalHeight(), 100);
    // "st-1" is its own entry beside "st-11", and each entry counts once.
    EXPECT_EQ(page->CreateSourceList(), "st-11,st-1");

    // An empty batch still counts; a photo answer of none stops the reading.
    IO::Pipe<Resources::DetailArgsCollection>(StickerPipe).Write({});
    // No sprite is added for the empty batch, yet ItemsOpen gains a second "sticker" entry.
    Testing::Settle(page->ListenInnerAddPhotoPipe());
    EXPECT_EQ(page->ItemsOpen, (QStringList{"sticker", "sticker"}));
    // An empty file stands for a photo chooser that was left without a choice. The sticker batch
    // written after it stays in its pipe during the first reading, and the second reading, which
    // finds no photo answer any more, places it.
    page->innerAddPhotoPipe = IO::Pipe<IO::WFile>(PhotoPipe);
    page->innerAddPhotoPipe->Write(IO::WFile());
    IO::Pipe<Resources::DetailArgsCollection>(StickerPipe).Write({Sticker(raster)});
    Testing::Settle(page->ListenInnerAddPhotoPipe());
    EXPECT_FALSE(IO::PipeManager::IsEmpty(StickerPipe)) << "left for the next activation";
    EXPECT_EQ(page->SpriteArray().size(), 2u);
    // The canvas must be usable again even though the reading stopped early.
    EXPECT_TRUE(page->ImageAreaGrid->isEnabled());
    Testing::Settle(page->ListenInnerAddPhotoPipe());
    ASSERT_EQ(page->SpriteArray().size(), 3u);
    // The third sticker has the same source as the first, so the list doesn't grow.
    EXPECT_EQ(page->CreateSourceList(), "st-11,st-1");
}

TEST_F(AddPageTest, DoneReportsEachStickerWithTheBlendAndTurnItWasAppliedWith)
{
    // The events list is checked below, so a session has to be running before Done. It may have
    // been started by an earlier test in the same process, and starting one takes a while, hence
    // the wait.
    if (!AnalyticsManager::Instance().SessionStart) {
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
    }
    // Picks out the sticker reports from a log shared by the whole process. Counting them before
    // the page opens lets the test cut off those that earlier tests left behind.
    const auto applied = [] {
        QStringList found;
        for (const QString& event : CrashlyticsManager::Instance().eventsList())
            if (event.contains(QStringLiteral("\"edit_sticker_apply\"")))
                found.push_back(event);
        return found;
    };
    const qsizetype before = applied().size();
    const IO::WFile picture = WritePicture(Picture(300, 200), "apply-source.png");
    auto shop = Sticker(WritePicture(Picture(40, 30, 5), "apply-shop.png"));
    shop->AnayticsInfo = StickerAnayticsInfo{"shop", "png", {}, {}, "pkg-7", {}, {}, false};
    auto plain = Sticker(WritePicture(Picture(30, 30, 9), "apply-plain.png"));
    plain->AnayticsInfo = StickerAnayticsInfo{"mine", "png", {}, {}, {}, {}, "private", false};
    AddPage* page = OpenWithStickers(picture, {shop, plain});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SpriteArray().size(), 2u);
    // Changes the first sticker alone, so the second report shows whether the blend is read per
    // item or taken over from the one before.
    page->SpriteArray()[0]->SetBlendmode(LumetraC::BlendModes::Screen);

    page->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }, 5000));
    // The editor can show before the reports are written, so they get their own wait. It accepts
    // two or more and the exact count is checked afterwards, so a sticker reported twice is found.
    ASSERT_TRUE(PumpShellUntil([&] { return applied().size() >= before + 2; }));
    const QStringList events = applied().mid(before);
    ASSERT_EQ(events.size(), 2) << "one report per sticker";
    EXPECT_TRUE(events[0].contains(QStringLiteral("\"blending_mode\":\"Screen\""))) << events[0].toStdString();
    EXPECT_TRUE(events[0].contains(QStringLiteral("pkg-7"))) << events[0].toStdString();
    EXPECT_TRUE(events[1].contains(QStringLiteral("\"blending_mode\":\"Normal\""))) << events[1].toStdString();
    EXPECT_TRUE(events[1].contains(QStringLiteral("\"3d_is_changed\":false"))) << events[1].toStdString();
}

TEST_F(AddPageTest, SelectionDeleteWheelZoomAndResize)
{
    const IO::WFile picture = WritePicture(Picture(600, 400), "zoom-source.png");
    const IO::WFile a = WritePicture(Picture(60, 40, 3), "zoom-a.png");
    const IO::WFile b = WritePicture(Picture(50, 50, 9), "zoom-b.png");
    AddPage* page = OpenWithStickers(picture, {Sticker(a), Sticker(b)});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SpriteArray().size(), 2u);
    auto* first = dynamic_cast<Sprite*>(page->SpriteArray()[0]);
    SpriteBase* second = page->SpriteArray()[1];
    // The item laid last becomes the current one without a tap.
    EXPECT_EQ(page->CurrentSprite(), second);
    EXPECT_TRUE(page->DeleteButton->isVisibleTo(page));

    page->Sprite_Tapped(first);
    // Selecting takes effect some time after the tap, so the state is waited for. The previous
    // item must have been released by then, and the engine must have the tapped item's layer on
    // top.
    ASSERT_TRUE(PumpShellUntil([&] { return first->ActivateAndEnableManipulation(); }));
    EXPECT_EQ(page->CurrentSprite(), first);
    EXPECT_FALSE(second->ActivateAndEnableManipulation());
    EXPECT_EQ(page->DrawEngine()->Layers().back(), first->Layer());
    page->sourceSprite_Tapped();
    EXPECT_FALSE(first->ActivateAndEnableManipulation());
    EXPECT_FALSE(page->DeleteButton->isVisibleTo(page));
    EXPECT_EQ(page->CurrentSprite(), first) << "a tap on the picture keeps the current item";

    // The wheel over the picture, with Control alone.
    QWidget* viewport = page->ImageAreaGrid->viewport();
    // A point just inside the picture's top left corner, away from the stickers in the middle, so
    // the wheel event belongs to the picture.
    const QPointF corner = page->ImageAreaGrid->mapFromScene(page->SourceSprite()->mapToScene(QPointF(5, 5)));
    // Sends one wheel step and returns the zoom after it, so the calls below build on one another:
    // 1.04, then 1.04 × 0.96 = 0.9984, which the ignored steps must leave alone.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(corner, viewport->mapToGlobal(corner), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
        return page->ViewTransform().ScaleX;
    };
    EXPECT_NEAR(wheel(120, Qt::ControlModifier), 1.04, 1e-9);
    EXPECT_NEAR(wheel(-120, Qt::ControlModifier), 1.04 * 0.96, 1e-9);
    EXPECT_NEAR(wheel(40, Qt::ControlModifier), 1.04 * 0.96, 1e-9) << "under 50: no step";
    EXPECT_NEAR(wheel(120, Qt::ControlModifier | Qt::ShiftModifier), 1.04 * 0.96, 1e-9);
    EXPECT_NEAR(wheel(120, Qt::NoModifier), 1.04 * 0.96, 1e-9);
    // More steps than are needed, to reach the limits. Eighty steps up would give a zoom of about
    // 23 and stop at 5; 120 steps down from there would fall to about 0.04 and stop at 0.5.
    for (int i = 0; i < 80; ++i)
        wheel(120, Qt::ControlModifier);
    EXPECT_NEAR(page->ViewTransform().ScaleX, 5, 1e-9);
    for (int i = 0; i < 120; ++i)
        wheel(-120, Qt::ControlModifier);
    EXPECT_NEAR(page->ViewTransform().ScaleX, 0.5, 1e-9);
    EXPECT_NEAR(page->ScrollScale(), 0.5, 1e-9);

    // A new page size keeps the items relative to the picture and resets the zoom.
    const QPointF before = CentreInPicture(*page, *first);
    // The item's width as a share of the picture's width on the canvas, which has to survive a
    // change of scale though both widths change.
    const double widthShare = first->Width() / (page->LayerWidth() * page->Scale());
    page->OpenAddPanel();
    page->window()->resize(page->window()->size() + QSize(300, 200));
    // The zoom was left at 0.5, so reaching exactly 1 proves that the new size was handled; the
    // wait can't end before that.
    ASSERT_TRUE(PumpShellUntil([&] { return page->ViewTransform().ScaleX == 1; }));
    Testing::PumpShell(50);
    EXPECT_NEAR(CentreInPicture(*page, *first).x(), before.x(), 1);
    EXPECT_NEAR(CentreInPicture(*page, *first).y(), before.y(), 1);
    EXPECT_NEAR(first->Width() / (page->LayerWidth() * page->Scale()), widthShare, 1e-3);
    EXPECT_FALSE(page->CoverGrid->isVisible()) << "the add panel closes";

    // Delete takes the current item off the canvas and out of the engine.
    page->Sprite_Tapped(first);
    ASSERT_TRUE(PumpShellUntil([&] { return first->ActivateAndEnableManipulation(); }));
    page->DeleteButton->click();
    // The item leaves three places: the sprite list, the current selection and the engine, where
    // picture, tint and the other sticker remain.
    EXPECT_EQ(page->SpriteArray().size(), 1u);
    EXPECT_EQ(page->CurrentSprite(), nullptr);
    EXPECT_EQ(page->DrawEngine()->Layers().size(), 3u);
    // Calls the handlers directly, since the delete button is hidden when nothing is selected.
    page->DeleteButton_Click();
    Testing::Settle(page->DrawButton_OnClick());
    EXPECT_EQ(page->SpriteArray().size(), 1u) << "without a selection delete does nothing";
    EXPECT_FALSE(page->DrawMode()) << "and draw mode does not start";
}

TEST_F(AddPageTest, TheActiveModeOpensAndClosesTheBrushPanelWhoseSlidersSetTheBrush)
{
    const IO::WFile picture = WritePicture(Picture(400, 300), "panel-source.png");
    AddPage* page = OpenWithStickers(picture, {Sticker(WritePicture(Picture(100, 100, 40), "panel-sticker.png"))});
    ASSERT_NE(page, nullptr);
    SpriteBase* item = page->CurrentSprite();
    ASSERT_NE(item, nullptr);
    Testing::PumpShell(300);
    // Showing the item at its own pixel size makes the ratio between canvas and item 1, so the
    // brush numbers below are easy to follow. The ratio is still computed, in case the layout
    // settles on another size.
    item->SetWidth(item->ImageOriginalWidth());
    item->SetHeight(item->ImageOriginalHeight());
    Testing::Settle(page->DrawButton_OnClick());
    ASSERT_TRUE(page->DrawMode());
    ASSERT_TRUE(page->Erase_Button->isChecked());
    Controls::BrushSizeSettingsControl* panel = page->BrushSettingsControl;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(page->BrushPanelOpen());

    // The mode already chosen opens the panel, the other mode only switches,
    // and the chosen one again closes it.
    struct Step {
        // The button to press, and the mode and panel state expected after it. Each step starts
        // from the state the one before left, beginning with erase chosen and the panel closed, so
        // the rows can't be reordered.
        QRadioButton* button;
        bool draws;
        bool open;
    } const steps[] = {{page->Erase_Button, false, true},
                       {page->Draw_Button, true, true},
                       {page->Draw_Button, true, false},
                       {page->Erase_Button, false, false},
                       {page->Erase_Button, false, true}};
    for (const Step& step : steps) {
        step.button->click();
        EXPECT_EQ(page->BrushInfo().IsDraw, step.draws) << step.button->text().toStdString();
        EXPECT_EQ(page->BrushPanelOpen(), step.open) << step.button->text().toStdString();
    }
    // The panel slides into place, so its position is waited for, not read at once.
    ASSERT_TRUE(PumpShellUntil([&] { return panel->geometry().bottom() <= page->ImageAreaGrid->height(); }));
    EXPECT_TRUE(panel->isVisibleTo(page));

    // The sliders set the brush the next stroke paints with.
    const double shown = item->Width() / item->ImageOriginalWidth();
    // The slider gives the size on screen: 20 × 2 / 1.5 is about 26.7, divided by the ratio at
    // which the item is shown. Hardness runs the other way, so 40 leaves 60, a third of which is
    // 20 canvas units before the page's scale is taken out. Opacity is plain percent.
    panel->SizeSlider->PropsSlider->SetValue(20);
    EXPECT_NEAR(page->BrushInfo().BrushWidth, 20 * 2 / 1.5 / shown, 0.01);
    panel->HardnessSlider->PropsSlider->SetValue(40);
    EXPECT_NEAR(page->BrushInfo().BrushHardness, 60.0 / 3 / page->Scale(), 1e-3);
    panel->OpasitySlider->PropsSlider->SetValue(50);
    EXPECT_NEAR(page->BrushInfo().BrushOpacity, 0.5, 1e-6);

    // Leaving draw mode puts the panel away.
    Testing::Settle(page->CloseButton_OnClick());
    // The panel was open at this point, since the last step opened it, so the check after this one
    // sees it being closed.
    EXPECT_FALSE(page->DrawMode());
    EXPECT_FALSE(page->BrushPanelOpen());
}

// Follows one item through drawing, undo, redo, cancel and done. Both stickers come from the same
// file, so strokes that were stored by file and not by item would show up on the other one.
TEST_F(AddPageTest, StrokesUndoRedoCancelAndDoneBelongToTheirItem)
{
    const IO::WFile picture = WritePicture(Picture(400, 300), "draw-source.png");
    const QImage stickerPixels = Picture(100, 100, 40);
    const IO::WFile sticker = WritePicture(stickerPixels, "draw-sticker.png");
    AddPage* page = OpenWithStickers(picture, {Sticker(sticker), Sticker(sticker)});
    ASSERT_NE(page, nullptr);
    SpriteBase* other = page->SpriteArray()[0];
    SpriteBase* item = page->CurrentSprite();
    ASSERT_EQ(item, page->SpriteArray()[1]);

    // The brush keeps its size on screen: 50 × 2 / 1.5 at the item's pixel size.
    Testing::PumpShell(300);
    item->SetWidth(item->ImageOriginalWidth());
    item->SetHeight(item->ImageOriginalHeight());
    Testing::Settle(page->DrawButton_OnClick());
    ASSERT_TRUE(page->DrawMode());
    EXPECT_TRUE(page->DrawGridTop->isVisibleTo(page));
    // At the item's own pixel size this is 1, and a brush of 50 becomes 50 × 2 / 1.5, about 66.7
    // item pixels. An item shown at half its size would need twice that for the same stroke on
    // screen.
    const double shown = item->Width() / item->ImageOriginalWidth();
    EXPECT_NEAR(page->BrushInfo().BrushWidth, 50 * 2 / 1.5 / shown, 0.01);
    EXPECT_NEAR(page->BrushInfo().BrushHardness, 25.0 / 3 / page->Scale(), 1e-3);

    const QImage blank = Pixels(*item);
    // Tolerance 0: before the first stroke the item's texture must equal the sticker's file pixel
    // for pixel, or the later comparisons would have no firm base.
    EXPECT_EQ(DifferentShare(blank, stickerPixels, 0), 0);
    std::vector<QImage> after;
    // Three level strokes at a quarter, half and three quarters of the height. The pixels are kept
    // after each, so undo and redo can be compared with a known state.
    for (double row : {0.25, 0.5, 0.75}) {
        Stroke(*page, {ViewportPoint(*page, *item, {0.1, row}), ViewportPoint(*page, *item, {0.9, row})});
        after.push_back(Pixels(*item));
    }
    EXPECT_EQ(page->StrokeCount(item), 3u);
    EXPECT_NE(after[0], blank);
    EXPECT_NE(after[1], after[0]);
    EXPECT_EQ(page->StrokeCount(other), 0u) << "strokes stay with the item they were drawn on";

    Testing::Settle(page->Undo_Button_Click());
    Testing::Settle(page->Undo_Button_Click());
    // Compared for equality, so undoing must leave no trace of the strokes that were taken back,
    // not even a rounding difference.
    EXPECT_EQ(Pixels(*item), after[0]) << "exactly the first stroke";
    EXPECT_EQ(page->RedoCount(item), 2u);
    EXPECT_TRUE(page->Undo_Button->isEnabled());
    EXPECT_TRUE(page->Redo_Button->isEnabled());
    Testing::Settle(page->Redo_Button_Click());
    EXPECT_EQ(Pixels(*item), after[1]);
    // A new stroke keeps what is left to redo.
    Stroke(*page, {ViewportPoint(*page, *item, {0.5, 0.1}), ViewportPoint(*page, *item, {0.5, 0.9})});
    // Two strokes were in place and one was waiting for redo. The new stroke makes three and
    // leaves that one waiting.
    EXPECT_EQ(page->StrokeCount(item), 3u);
    EXPECT_EQ(page->RedoCount(item), 1u);

    Testing::Settle(page->Undo_Button_Click());
    EXPECT_EQ(page->StrokeCount(item), 2u);

    // Cancel restores the item's file and drops its strokes.
    const IO::WFile original = *item->ImageFile;
    // Cancel goes back to the file the item had when draw mode began, so pixels, stroke count and
    // file name must all match the start.
    Testing::Settle(page->CloseButton_OnClick());
    EXPECT_FALSE(page->DrawMode());
    EXPECT_EQ(Pixels(*item), blank);
    EXPECT_EQ(page->StrokeCount(item), 0u);
    EXPECT_EQ(*item->ImageFile, original);

    // Done keeps the strokes in a new file of the item; the mask stays the original.
    page->SelectSprite();
    Testing::Settle(page->DrawButton_OnClick());
    // A drag that jumps in one move erases from where it was pressed.
    QWidget* viewport = page->ImageAreaGrid->viewport();
    // Stroke can't be used here, because its first move lies right beside the press. A single move
    // from 0.15 to 0.85 of the width shows whether the pressed point itself is part of the line.
    for (const auto& [type, at, buttons] :
         {std::tuple{QEvent::MouseButtonPress, ViewportPoint(*page, *item, {0.15, 0.5}), Qt::LeftButton},
          std::tuple{QEvent::MouseMove, ViewportPoint(*page, *item, {0.85, 0.5}), Qt::LeftButton},
          std::tuple{QEvent::MouseButtonRelease, ViewportPoint(*page, *item, {0.85, 0.5}), Qt::NoButton}}) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
    const QImage erased = Pixels(*item);
    // The sticker is 100 × 100, so 0.15 of the width is column 15 and half the height is row 50.
    // An alpha of 0 means that the pixel is fully erased.
    EXPECT_EQ(qAlpha(erased.pixel(15, 50)), 0) << "erased at the press";
    EXPECT_EQ(qAlpha(erased.pixel(85, 50)), 0) << "and where it went";
    Testing::Settle(page->Done_Button_Click());
    EXPECT_FALSE(page->DrawMode());
    ASSERT_TRUE(item->ImageFile.has_value());
    // After Done the item points to a new file while MaskSource still names the original, so the
    // untouched pixels stay within reach for later drawing.
    EXPECT_NE(*item->ImageFile, original);
    EXPECT_EQ(*item->MaskSource, original);
    EXPECT_EQ(QImage(item->ImageFile->FileFullPath()).convertToFormat(QImage::Format_ARGB32),
              erased.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(QImage(original.FileFullPath()).convertToFormat(QImage::Format_ARGB32),
              stickerPixels) << "the chosen file is never written";

    // Zoomed in, the brush narrows by the zoom: the same size on screen.
    Testing::Settle(page->DrawButton_OnClick());
    // The window may have been laid out anew meanwhile, resizing the item.
    const double atOneNow = 50 * 2 / 1.5 / (item->Width() / item->ImageOriginalWidth());
    EXPECT_NEAR(page->BrushInfo().BrushWidth, atOneNow, 0.01);

    const QPointF corner = page->ImageAreaGrid->mapFromScene(page->SourceSprite()->mapToScene(QPointF(3, 3)));
    // Eighteen steps of 1.04 multiply to about 2.03. A brush of about 66.7 then narrows to about
    // 33 item pixels, which covers the same width on screen as before.
    for (int i = 0; i < 18; ++i) {
        QWheelEvent event(corner, viewport->mapToGlobal(corner), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &event);
    }
    const double zoom = page->ViewTransform().ScaleX;
    EXPECT_NEAR(zoom, std::pow(1.04, 18), 1e-9);
    EXPECT_NEAR(page->BrushInfo().BrushWidth, atOneNow / zoom, 0.01) << "about half at about 2";
    EXPECT_TRUE(errors.empty());
}

TEST_F(AddPageTest, AnItemWhosePictureCanNoLongerBeReadSaysSoInTheTablesWords)
{
    const IO::WFile picture = WritePicture(Picture(400, 300), "gone-source.png");
    const IO::WFile sticker = WritePicture(Picture(100, 100, 40), "gone-sticker.png");
    AddPage* page = OpenWithStickers(picture, {Sticker(sticker)});
    ASSERT_NE(page, nullptr);
    SpriteBase* item = page->CurrentSprite();
    ASSERT_NE(item, nullptr);
    Testing::Settle(page->DrawButton_OnClick());
    ASSERT_TRUE(page->DrawMode());
    Stroke(*page, {ViewportPoint(*page, *item, {0.1, 0.5}), ViewportPoint(*page, *item, {0.9, 0.5})});
    // The file is taken away while its pixels are still on the canvas, so drawing goes on and the
    // failure shows when the item has to be read again.
    ASSERT_TRUE(QFile::remove(item->ImageFile->FileFullPath()));
    // Clear and Cancel both read the item's picture again.
    Testing::Settle(page->Clear_Button_Click());
    Testing::Settle(page->CloseButton_OnClick());
    // Comparing the whole list checks the number of messages too: one from Clear and one from
    // Cancel.
    EXPECT_EQ(errors, (std::vector<QString>{AppResources::msg_sticker_not_read(), AppResources::msg_sticker_not_read()}));
    EXPECT_TRUE(page->DrawMode()) << "the item stays in draw mode, as it was";

    // A page whose own picture cannot be opened.
    errors.clear();
    const IO::WFile garbage = Write("no picture here", "gone-garbage.png");
    // No sticker pipe is passed, so the message can only be about the picture. Loading goes on
    // after Navigate returns, hence the wait for the first message.
    Frame().Navigate(QStringLiteral("AddPage"), QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(garbage)},
                                                            {"DestinationPipe", QStringLiteral("open edior Pipe")}});
    ASSERT_TRUE(PumpShellUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<QString>{AppResources::msg_fail_load_image()});
}

TEST_F(AddPageTest, TheToolPanelFollowsTheSelectionAndEditsTheItem)
{
    const IO::WFile picture = WritePicture(Picture(600, 400), "panel-source.png");
    const IO::WFile a = WritePicture(Picture(60, 40, 3), "panel-a.png");
    const IO::WFile b = WritePicture(Picture(50, 50, 9), "panel-b.png");
    AddPage* page = OpenWithStickers(picture, {Sticker(a), Sticker(b)});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SpriteArray().size(), 2u);
    auto* first = dynamic_cast<Sprite*>(page->SpriteArray()[0]);
    SpriteBase* second = page->SpriteArray()[1];
    ToolPanel* panel = page->ToolPanel;
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->curentSpt(), second);
    EXPECT_EQ(panel->ShownOptions(), (QStringList{"OpacityBtn", "HueBtn", "BlendBtn", "ColorBtn", "ShadowBtn"}));
    EXPECT_TRUE(panel->grid3D->isVisible());
    // The canvas size with the options showing. Deselecting must make it taller, and selecting
    // again must bring back exactly this size.
    const QSize canvas = page->ImageAreaGrid->size();

    // The opacity slider, moved with the keys, reaches the current item only.
    QSlider* opacity = panel->OpacitySlider->PropsSlider->InnerSlider();
    ASSERT_TRUE(opacity->isVisible());
    // Each press of Left takes off one: 25 presses from 100 leave 75, an alpha of 0.75. Going
    // through the inner slider tests the path a key press takes, not just a setter.
    for (int i = 0; i < 25; ++i)
        QTest::keyClick(opacity, Qt::Key_Left);
    EXPECT_NEAR(second->Alpha(), 0.75, 1e-4);
    EXPECT_NEAR(first->Alpha(), 1, 1e-4);

    page->Sprite_Tapped(first);
    ASSERT_TRUE(PumpShellUntil([&] { return panel->curentSpt() == first; }));
    // The two stickers now have different opacities, so the slider shows whether the panel loads
    // the values of the item it follows or keeps those of the last one.
    EXPECT_DOUBLE_EQ(panel->OpacitySlider->PropsSlider->Value(), 100) << "the newly selected item's own value";
    page->Sprite_Tapped(dynamic_cast<Sprite*>(second));
    ASSERT_TRUE(PumpShellUntil([&] { return panel->curentSpt() == second; }));
    EXPECT_DOUBLE_EQ(panel->OpacitySlider->PropsSlider->Value(), 75);

    // Zoomed in first: the panel's slide re-fits the canvas but keeps the zoom.
    const QPointF overPicture =
        page->ImageAreaGrid->mapFromScene(page->SourceSprite()->mapToScene(QPointF(5, 5)));
    QWheelEvent zoomIn(overPicture, page->ImageAreaGrid->viewport()->mapToGlobal(overPicture), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->ImageAreaGrid->viewport(), &zoomIn);
    const double zoom = page->ViewTransform().ScaleX;
    ASSERT_GT(zoom, 1);
    page->sourceSprite_Tapped();
    EXPECT_EQ(panel->curentSpt(), nullptr);
    EXPECT_TRUE(panel->ShownOptions().isEmpty());
    EXPECT_TRUE(panel->ShownPanels().empty());
    // With nothing selected the options slide away and the canvas takes
    // their room; a selection brings them back to the height they had.
    ASSERT_TRUE(PumpShellUntil([&] { return !panel->OptionGrid->isVisible(); }));
    EXPECT_FALSE(panel->ToolsShown());
    ASSERT_TRUE(PumpShellUntil([&] { return page->ImageAreaGrid->height() > canvas.height(); }));
    Testing::PumpShell(50);
    // This change of canvas height must keep the zoom, while a new window size resets it to 1.
    // Both end in a fresh fit of the picture, so a change to the fitting has to keep the two cases
    // apart.
    EXPECT_DOUBLE_EQ(page->ViewTransform().ScaleX, zoom);
    page->Sprite_Tapped(first);
    ASSERT_TRUE(PumpShellUntil([&] { return panel->ToolsShown(); }));
    EXPECT_TRUE(PumpShellUntil([&] { return page->ImageAreaGrid->size() == canvas; }))
        << page->ImageAreaGrid->height() << " against " << canvas.height();
}

// Lens flares come from the installed flare source; these answer with fakes.
class AddPageFlareTest : public AddPageTest {
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, so the source is installed and withdrawn
        // while the base fixture's hooks are in place.
        AddPageTest::SetUp();
        ILensFlareSource::SetCurrent(&source);
    }
    void TearDown() override
    {
        // The page side holds a plain pointer to a member of this fixture, so it has to be cleared
        // before the fixture goes. The flare pipe is emptied here because DrainPipes knows just
        // the photo and sticker pipes.
        ILensFlareSource::SetCurrent(nullptr);
        while (!IO::PipeManager::IsEmpty(FlarePipe))
            IO::PipeManager::Read(FlarePipe);
        AddPageTest::TearDown();
    }
    // Puts a chooser answer into the page's flare pipe and reads the pipes.
    void AnswerFlare(AddPage& page, Resources::DetailArgsPtr answer)
    {
        // The page reads flare answers from this member, so it is set to a pipe of the expected
        // name before anything is written. Settle then runs the reading to its end, so the result
        // can be checked as soon as this returns.
        page.LensFlareCategoryMenuReturnPipe = IO::Pipe<Resources::DetailArgsPtr>(FlarePipe);
        page.LensFlareCategoryMenuReturnPipe->Write(std::move(answer));
        Testing::Settle(page.ListenInnerAddPhotoPipe());
    }
    static Resources::DetailArgsPtr FlareAnswer(std::optional<IO::WFile> file)
    {
        auto answer = std::make_shared<Resources::DetailArgs>();
        answer->Item = std::make_shared<Resources::Detail>();
        answer->Item->resource_url = QStringLiteral("http://127.0.0.1:9/lensflare/1");
        // Without a file the answer stands for a flare that was chosen but brought no content, and
        // the page has to skip it.
        answer->Result = std::move(file);
        answer->Type = QStringLiteral("LNS");
        return answer;
    }

    const QString FlarePipe = QStringLiteral("LensFlareCategoryMenuReturnPipe Args");
    Testing::FakeLensFlareSource source;
};

TEST_F(AddPageFlareTest, AChosenFlareRunsFromTheUpperRightThirdAsTheCurrentItem)
{
    const IO::WFile picture = WritePicture(Picture(1200, 900), "flare-source.png");
    AddPage* page = OpenWithStickers(picture, {});
    ASSERT_NE(page, nullptr);
    // Layer counts are compared with this baseline, so the checks don't depend on how many layers
    // the page itself has.
    const std::size_t pictureLayers = page->DrawEngine()->Layers().size();
    const Resources::DetailArgsPtr answer = FlareAnswer(WritePicture(Picture(10, 10), "flare.pack"));
    AnswerFlare(*page, answer);

    ASSERT_EQ(source.made.size(), 1u);
    EXPECT_EQ(source.lastResult, answer);
    const Testing::FakeLensFlare& flare = *source.made[0];
    // Two thirds of 1200 and one third of 900 give (800, 300); the destination is the mirrored
    // point at one third and two thirds, (400, 600). Both are picture pixels, whatever the page's
    // scale.
    EXPECT_EQ(flare.source, QPointF(800, 300));
    EXPECT_EQ(flare.destination, QPointF(400, 600));
    EXPECT_EQ(flare.blendMode, LumetraC::BlendModes::Screen);
    EXPECT_EQ(flare.scale, 1);
    EXPECT_EQ(flare.opacity, 1);
    EXPECT_EQ(flare.loads, 1);

    ASSERT_EQ(page->SpriteArray().size(), 1u);
    auto* sprite = dynamic_cast<LensFlareSprite*>(page->CurrentSprite());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->SpriteBrushType, BrushType::LenseFlare);
    EXPECT_TRUE(sprite->ActivateAndEnableManipulation());
    // The item holds the inverse of the page's scale, which takes a distance on the canvas back to
    // picture pixels.
    EXPECT_DOUBLE_EQ(sprite->scale, 1 / page->Scale());
    EXPECT_EQ(sprite->parentItem(), page->SwapChainParentGrid);
    const QPointF handle = sprite->LensFlareSourceEllipse()->scenePos();
    // The flare keeps picture pixels while its handle lies in the scene, so the point is scaled
    // and then mapped through the grid that is the item's parent.
    const QPointF expected = page->SwapChainParentGrid->mapToScene(QPointF(800, 300) * page->Scale());
    EXPECT_NEAR(handle.x(), expected.x(), 1e-6);
    EXPECT_NEAR(handle.y(), expected.y(), 1e-6);
    EXPECT_EQ(page->DrawEngine()->Layers().size(), pictureLayers + 3) << "the flare's layers join the engine";
    EXPECT_FALSE(page->DrawButton->isVisibleTo(page)) << "a flare has no pixels to erase";
    EXPECT_EQ(page->ItemsOpen, (QStringList{"sticker", "lensflare"}));
    EXPECT_TRUE(errors.empty());

    // A resize keeps the handles on the flare's points.
    const double before = page->Scale();
    page->resize(page->QWidget::width() / 2, page->QWidget::height());
    // The scale is the value the handles depend on, so its change is what the test waits for after
    // the resize.
    ASSERT_TRUE(PumpShellUntil([&] { return page->Scale() != before; }));
    EXPECT_DOUBLE_EQ(sprite->scale, 1 / page->Scale());
    const QPointF moved = page->SwapChainParentGrid->mapToScene(QPointF(800, 300) * page->Scale());
    EXPECT_NEAR(sprite->LensFlareSourceEllipse()->scenePos().x(), moved.x(), 1e-6);

    // Deleting the item takes the flare's layers out again.
    page->DeleteButton_Click();
    // The flare brought three layers of its own, so removing the item must take out all of them,
    // not just one.
    EXPECT_EQ(page->DrawEngine()->Layers().size(), pictureLayers);
}

TEST_F(AddPageFlareTest, ATapOnTheFlareMakesItCurrentAgainAfterAnotherItem)
{
    const IO::WFile picture = WritePicture(Picture(1200, 900), "flare-tap-source.png");
    AddPage* page = OpenWithStickers(picture, {});
    ASSERT_NE(page, nullptr);
    AnswerFlare(*page, FlareAnswer(WritePicture(Picture(10, 10), "flare-tap.pack")));
    ASSERT_EQ(page->SpriteArray().size(), 1u);
    auto* flareItem = dynamic_cast<LensFlareSprite*>(page->SpriteArray()[0]);
    ASSERT_NE(flareItem, nullptr);
    // Written to a page that is already open, so the sticker joins the flare and, being the newest
    // item, takes the selection from it.
    IO::Pipe<Resources::DetailArgsCollection>(StickerPipe).Write(
        {Sticker(WritePicture(Picture(40, 30, 5), "flare-tap-sticker.png"))});
    Testing::Settle(page->ListenInnerAddPhotoPipe());
    ASSERT_TRUE(Settled(page));
    ASSERT_EQ(page->SpriteArray().size(), 2u);
    SpriteBase* sticker = page->SpriteArray()[1];
    ASSERT_EQ(page->CurrentSprite(), sticker);
    ASSERT_FALSE(flareItem->ActivateAndEnableManipulation());

    // Takes picture pixels, so the taps can be given in the coordinates of the flare's own points.
    // The viewport position is worked out at each call from the current scale and scroll.
    const auto tapAt = [&](QPointF picturePixel) {
        const QPointF scene = page->SwapChainParentGrid->mapToScene(picturePixel * page->Scale());
        Testing::MouseGesture(page->ImageAreaGrid->viewport(), {page->ImageAreaGrid->mapFromScene(scene)});
    };
    // The flare's item spans the picture, but away from the flare the tap is
    // the picture's: it deselects and selects nothing.
    tapAt({150, 750});
    // Nothing is expected to be selected, so there is no condition to wait for; the loop just gets
    // time to deliver a wrong selection.
    Testing::PumpShell(100);
    EXPECT_FALSE(flareItem->ActivateAndEnableManipulation());
    EXPECT_FALSE(sticker->ActivateAndEnableManipulation());
    EXPECT_EQ(page->CurrentSprite(), sticker);

    // On the flare (at its light source, where its faded handles lie, and
    // beside it) the flare is current again, its layers on top.
    for (const QPointF at : {QPointF(800, 300), QPointF(815, 288)}) {
        // The fake answers a touch within 20 pixels of its source on both axes. (815, 288) is 15
        // and 12 away and hits, while (150, 750) above was far outside.
        SCOPED_TRACE(at.x());
        // Puts the sticker back in front before each tap, so the flare's selection has to come
        // from that tap and not from the round before.
        page->Sprite_Tapped(sticker);
        ASSERT_TRUE(PumpShellUntil([&] { return sticker->ActivateAndEnableManipulation(); }, 2000));
        tapAt(at);
        ASSERT_TRUE(PumpShellUntil([&] { return flareItem->ActivateAndEnableManipulation(); }, 2000));
        EXPECT_EQ(page->CurrentSprite(), flareItem);
        EXPECT_FALSE(sticker->ActivateAndEnableManipulation());
        // The flare raises its layers in order, so its last lens must be the topmost layer of the
        // engine.
        EXPECT_EQ(page->DrawEngine()->Layers().back(), flareItem->ActiveLensFlare()->Lenses().back());
    }
}

TEST_F(AddPageFlareTest, AnswersWithoutAFileOrThatFailAddNothingAndTheReadingGoesOn)
{
    const IO::WFile picture = WritePicture(Picture(300, 200), "flare-skip-source.png");
    AddPage* page = OpenWithStickers(picture, {});
    ASSERT_NE(page, nullptr);
    const std::size_t layers = page->DrawEngine()->Layers().size();

    // No file: skipped, and the sticker waiting behind it is still placed.
    IO::Pipe<Resources::DetailArgsCollection>(StickerPipe).Write(
        {Sticker(WritePicture(Picture(40, 30, 5), "flare-skip-sticker.png"))});
    // The sticker batch is already waiting when the empty flare answer arrives, so one reading has
    // to pass over the answer and still reach the batch. The source must not even be asked.
    AnswerFlare(*page, FlareAnswer(std::nullopt));
    EXPECT_EQ(source.calls, 0);
    ASSERT_EQ(page->SpriteArray().size(), 1u);
    EXPECT_TRUE(page->ImageAreaGrid->isEnabled());
    EXPECT_TRUE(errors.empty());

    // A flare that does not read, or whose components do not load: the
    // message, no item, no layer.
    struct Case {
        const char* what;
        bool failRead;
        bool failLoad;
    };
    // The first case fails before a flare exists, the second after it was made but before its
    // layers could join the engine. Either way the page must end as it began, with the one sticker
    // from above.
    for (const Case c : {Case{"unreadable", true, false}, Case{"undecodable", false, true}}) {
        SCOPED_TRACE(c.what);
        errors.clear();
        source.failRead = c.failRead;
        source.failLoad = c.failLoad;
        AnswerFlare(*page, FlareAnswer(WritePicture(Picture(10, 10), "flare-bad.pack")));
        // The list is cleared for each case, so this means one message per failure.
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(page->SpriteArray().size(), 1u);
        // The one extra layer belongs to the sticker placed earlier; a flare that failed to load
        // must leave none.
        EXPECT_EQ(page->DrawEngine()->Layers().size(), layers + 1);
        EXPECT_TRUE(page->ImageAreaGrid->isEnabled());
    }
    // One entry is for the empty batch the page was opened with and one for the sticker. The
    // failed flares are not counted.
    EXPECT_EQ(page->ItemsOpen, (QStringList{"sticker", "sticker"}));

    // Without an installed source the answer is taken and nothing happens.
    ILensFlareSource::SetCurrent(nullptr);
    // Both failures are switched off, so an answer that adds nothing here can't be blamed on the
    // fake.
    source.failRead = source.failLoad = false;
    errors.clear();
    AnswerFlare(*page, FlareAnswer(WritePicture(Picture(10, 10), "flare-none.pack")));
    EXPECT_EQ(page->SpriteArray().size(), 1u);
    // The answer has to be taken out of the pipe although nobody can turn it into a flare;
    // otherwise the next reading would meet it again.
    EXPECT_TRUE(IO::PipeManager::IsEmpty(FlarePipe));
}

} // namespace
} // namespace Quorbel::Editor
