/*
 * Runs the clip-art crop page in a launched shell and checks what reaches the editor, after
 * testing the page's static geometry and vector detection without a shell. The shell tests put
 * clip arts into a named pipe, stack the editor, a shape crop page and the clip-art page, and let
 * the page take one clip art per activation. Done then cuts the picture by the current clip art
 * and hands the editor a sticker, or reports an error and stays. Page work is asynchronous, so the
 * tests pump the shell until a state is reached before they check it.
 */
#include "editor/toolpages/ClipartCropPage.h"

#include "api/signin/ISignInGate.h"
#include "api/tests/actions/FakeSignInGate.h"
#include "resources/Detail.h"
#include "core/pipes/PipeManager.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/core/Editor.h"
#include "editor/sprites/Sprite.h"
#include "editor/sprites/SpriteElement.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/PackagedIconsOnly.h"
#include "editor/tests/support/PictureFiles.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/tests/window/ShellTestApp.h"
#include "shell/widgets/ButtonDressCheck.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Quorbel::Editor {
namespace {

using Testing::LaunchedApp;
using Testing::Picture;
using Testing::PumpShellUntil;
using Testing::Write;
using Testing::WritePicture;

// Pipes are found by name: the tests write clip arts under this name and pass the same name to the
// page as its ClipartReturnPipe parameter.
const QString ArgsPipe = QStringLiteral("ClipartReturnPipe Args");

// The shape crop page's place in the road: the page the clip-art page goes back past.
class ShapeCropStandIn final : public EditorComponent {
public:
    ShapeCropStandIn() { isChange = false; }
};

// Vector clip art of 40 × 20 whose left half is filled.
IO::WFile HalfFilledSvg(const QString& name)
{
    // The path covers x from 0 to 20 of 40 and the rest stays transparent. A sample at a quarter
    // of the width therefore falls inside the shape and one at three quarters falls outside.
    return Write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                 "<path d=\"M0 0 H20 V20 H0 Z\" fill=\"#000\"/></svg>",
                 name);
}

// With type left empty, vector art has to be recognised by its detail item or by the file's
// content.
Resources::DetailArgsPtr Clipart(const IO::WFile& file, const QString& type = {})
{
    auto args = std::make_shared<Resources::DetailArgs>();
    args->Result = file;
    args->Type = type;
    return args;
}

// Holds the launched app and catches everything the pages would show or send. The hooks are static
// and their lambdas capture the fixture, so they must be cleared before it is destroyed.
class ClipartCropPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<ShapeCropStandIn>("ShapeCrop");
        Platform::PageRegistry::Register<ClipartCropPage>("ClipartCropPage");
        ClipartCropPage::ShowError = [this](QString message) { errors.push_back(message); };
        Editor::ShowError = [this](QString message) { errors.push_back(message); };
        ISignInGate::SetCurrent(gate);
        // The pipe is not owned by the fixture, so a clip art that an earlier test left unread
        // would otherwise be placed on this test's page.
        while (!IO::PipeManager::IsEmpty(ArgsPipe))
            IO::PipeManager::Read(ArgsPipe);
    }
    void TearDown() override
    {
        ClipartCropPage::ShowError = nullptr;
        Editor::ShowError = nullptr;
        // Set by a single test but cleared for all, so no later test inherits its answer.
        EditorComponent::AskToDiscard = nullptr;
        ISignInGate::SetCurrent(nullptr);
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }

    // The editor with the picture, then the shape crop page, then the
    // clip-art page with the clip arts waiting, as the shape crop page opens it.
    ClipartCropPage* OpenWith(const IO::WFile& picture, std::initializer_list<Resources::DetailArgsPtr> cliparts)
    {
        editor = Testing::OpenEditorWith(picture);
        EXPECT_NE(editor, nullptr);
        Frame().Navigate(QStringLiteral("ShapeCrop"),
                         QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(picture)},
                                     {"DestinationPipe", QStringLiteral("open edior Pipe")}});
        // The clip arts must be in the pipe before the page opens, because its first activation
        // already takes one.
        for (const auto& args : cliparts)
            IO::Pipe<Resources::DetailArgsPtr>(ArgsPipe).Write(args);
        Frame().Navigate(QStringLiteral("ClipartCropPage"),
                         QVariantMap{{"ClipartReturnPipe", ArgsPipe},
                                     {"SourceImageFile", EditorComponent::FileToParameter(picture)},
                                     {"DestinationPipe", QStringLiteral("open edior Pipe")}});
        auto* page = qobject_cast<ClipartCropPage*>(Frame().Content());
        // An EXPECT and not an ASSERT, since gtest's fatal checks work only in functions returning
        // void. The null page is returned, and callers must assert on it themselves.
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(PumpShellUntil([page] { return page->IsPrepared() && page->LetRender(); }, 5000));
        }
        return page;
    }

    // The sticker cut from source in a box of this centre and size shows the
    // picture, opaque, inside the clip art's filled left half.
    static void ExpectPictureInLeftHalf(const QImage& result, const QImage& source, QPointF centre, QSizeF box)
    {
        // The box's top left corner in the picture is the sticker's pixel (0, 0). With centre
        // (500, 400) and box 200 × 100 the corner is (400, 350), and the sample (50, 50) of the
        // sticker must match picture pixel (450, 400). This holds only while the box lies wholly
        // on the picture: a box cut at the left or top edge would start the sticker elsewhere.
        const QPoint inLeft(result.width() / 4, result.height() / 2);
        const QPointF picturePoint = centre - QPointF(box.width() / 2, box.height() / 2) + inLeft;
        const QRgb expected = source.pixel(picturePoint.toPoint());
        const QRgb got = result.pixel(inLeft);
        EXPECT_EQ(qAlpha(got), 255);
        // The point is rounded to a whole pixel, so the expected colour may come from a neighbour;
        // a difference of 8 levels allows for that.
        EXPECT_NEAR(qRed(got), qRed(expected), 8);
        EXPECT_NEAR(qGreen(got), qGreen(expected), 8);
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    LaunchedApp app;
    std::shared_ptr<Testing::FakeSignInGate> gate = std::make_shared<Testing::FakeSignInGate>();
    Editor* editor = nullptr;
    std::vector<QString> errors;
};

TEST(ClipartCropGeometry, SvgRasterAndCutBox)
{
    // The limits are the picture's sides divided by the scale: 1000 / 0.5 = 2000 and 800 / 0.5 =
    // 1600. The art keeps its proportions, so 40 × 20 grows 1600 / 40 = 40 times to 1600 × 800.
    struct Raster {
        QSizeF art, expected;
    };
    // A 1000 × 800 picture shown at 0.5: the longer side is min(2000, 1600).
    for (const Raster r : {Raster{{40, 20}, {1600, 800}}, Raster{{20, 40}, {800, 1600}},
                           Raster{{30, 30}, {1600, 1600}}})
        EXPECT_EQ(ClipartCropPage::SvgRasterSize(r.art, 1000, 800, 0.5), r.expected) << r.art.width();

    // Centre and size are in display units, the expected box in picture pixels. Centre (300, 180)
    // with size 200 × 100 starts at (200, 130), which at scale 0.5 is (400, 260) with size 400 ×
    // 200. With centre x 20 the box runs from -160 to 240 and is cut to 0 to 240. A box off the
    // picture must equal the null rectangle, position included.
    struct Cut {
        QPointF centre;
        QSizeF size;
        QRectF expected;
    };
    // A 200 × 100 item moved by (50, −20) from the middle of the 500 × 400 grid.
    for (const Cut c : {Cut{{300, 180}, {200, 100}, {400, 260, 400, 200}},
                        Cut{{20, 180}, {200, 100}, {0, 260, 240, 200}},        // cut to the picture
                        Cut{{-200, 180}, {200, 100}, {}}})                     // wholly outside
        EXPECT_EQ(ClipartCropPage::CutBox(c.centre, c.size, 0.5, {1000, 800}).toRect(), c.expected.toRect())
            << c.centre.x();
}

TEST(ClipartCropGeometry, VectorArtByItsKindOrItsContent)
{
    const IO::WFile svg = HalfFilledSvg(QStringLiteral("art-no-extension"));
    const IO::WFile png = WritePicture(Picture(4, 4), QStringLiteral("svg/named.svg.png"));
    // The file holds a png, so a true answer here comes from the declared type, and in the next
    // case from the item's file type.
    auto typed = Clipart(png, QStringLiteral("svg"));
    auto byFileType = Clipart(png);
    byFileType->Item = std::make_shared<Resources::Detail>();
    byFileType->Item->fileType = QStringLiteral("svg");
    EXPECT_TRUE(ClipartCropPage::IsSvg(*typed));
    EXPECT_TRUE(ClipartCropPage::IsSvg(*byFileType));
    EXPECT_TRUE(ClipartCropPage::IsSvg(*Clipart(svg)));
    auto byAddress = Clipart(png);
    byAddress->Item = std::make_shared<Resources::Detail>();
    // The png's own path contains "svg" as well, so neither the path nor the address may decide.
    byAddress->Item->resource_url = QStringLiteral("http://127.0.0.1/svg/stars/12.png");
    EXPECT_FALSE(ClipartCropPage::IsSvg(*byAddress)) << "an address that names svg is no proof";
}

TEST_F(ClipartCropPageTest, DoneCutsTheClipArtsBoxAndGoesBackToTheEditorWithASticker)
{
    const QImage source = Picture(1000, 800);
    IO::WFile picture = WritePicture(source, QStringLiteral("clip-source.png"));
    // The origin is set on the opened file and must survive the navigation parameter and the crop,
    // because the sticker is checked for it below.
    picture.OriginSources = QStringLiteral("photo-3");
    ClipartCropPage* page = OpenWith(picture, {Clipart(HalfFilledSvg(QStringLiteral("half.svg")), "svg")});
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->SpriteArray().size(), 1u);
    Sprite* art = page->CurrentSprite();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(page->LayerWidth(), 1000);
    EXPECT_EQ(page->LayerHeight(), 800);
    EXPECT_EQ(art->Blendmode(), LumetraC::BlendModes::CutImage);
    EXPECT_FALSE(art->rotateEllipse->isVisible());
    // The clip art's cut keeps the picture where the art is filled, so its layer has to be blended
    // after the picture's.
    ASSERT_EQ(page->DrawEngine()->Layers().size(), 2u);
    EXPECT_EQ(page->DrawEngine()->Layers().front(), page->SourceSprite()->Layer()) << "the picture at the bottom";

    // Move the clip art by (40, −30) display units, as the item's drag does.
    Platform::ManipulationDeltaRoutedEventArgs drag;
    drag.Delta.Translation = {40, -30};
    drag.Position = art->mapToScene(QPointF(art->Width() / 2, art->Height() / 2));
    art->UserControl_ManipulationDelta(art, drag);
    // Dividing by the scale turns display units into picture pixels: at 0.5, a centre of (300,
    // 180) becomes (600, 360). The values are taken before Done, since the page is left
    // afterwards.
    const double scale = page->Scale();
    const QPointF centre = art->mapToParent(QPointF(art->Width() / 2, art->Height() / 2)) / scale;
    const QSizeF box = QSizeF(art->Width(), art->Height()) / scale;

    page->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([this] {
        // Fetched anew on each poll, as it is null until the editor is shown again. Two files mean
        // the opened picture plus the sticker, and the reload must be over before the list is
        // read.
        editor = Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 5000));
    const IO::WFile sticker = editor->LastImageFile().back();
    EXPECT_TRUE(sticker.IsSticker);
    EXPECT_EQ(sticker.OriginSources, "photo-3");
    // One entry lies below the editor. Going back a single page would show the shape crop page,
    // with the editor still beneath it and a depth of 2.
    EXPECT_EQ(Frame().BackStackDepth(), 1) << "past the shape crop page";
    EXPECT_EQ(gate->Asked, 1) << "handed once to the user's own stickers";

    const QImage result = QImage(sticker.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    // The box can end between pixels while the sticker has whole ones, hence the tolerance of 1.
    EXPECT_NEAR(result.width(), box.width(), 1);
    EXPECT_NEAR(result.height(), box.height(), 1);
    // Inside the filled left half the picture shows; the right half is cut away.
    ExpectPictureInLeftHalf(result, source, centre, box);
    EXPECT_EQ(qAlpha(result.pixel(result.width() * 3 / 4, result.height() / 2)), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ClipartCropPageTest, EachActivationPlacesOneClipArtAndTappingChoosesTheCurrent)
{
    const IO::WFile picture = WritePicture(Picture(600, 400), QStringLiteral("clip-two.png"));
    const IO::WFile raster = WritePicture(Picture(30, 30), QStringLiteral("raster-art.png"));
    ClipartCropPage* page = OpenWith(picture, {Clipart(HalfFilledSvg(QStringLiteral("first.svg"))), Clipart(raster)});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->SpriteArray().size(), 1u);
    EXPECT_FALSE(IO::PipeManager::IsEmpty(ArgsPipe)) << "the second waits for the next activation";

    // The chooser's popup closing activates the page again.
    Testing::Settle(page->PrepearObjects());
    ASSERT_TRUE(PumpShellUntil([page] { return page->SpriteArray().size() == 2 && page->LetRender(); }, 5000));
    EXPECT_TRUE(IO::PipeManager::IsEmpty(ArgsPipe));
    Sprite* first = page->SpriteArray()[0];
    Sprite* second = page->SpriteArray()[1];
    EXPECT_EQ(page->CurrentSprite(), second);
    // The call serves as a query here: of the two clip arts, just the current one reports true.
    EXPECT_TRUE(second->ActivateAndEnableManipulation());
    EXPECT_FALSE(first->ActivateAndEnableManipulation());
    using Layers = std::vector<std::shared_ptr<LumetraC::Layer>>;
    // Kept so that the layer lists can be compared by pointer, which checks identity and order and
    // not just the count.
    const std::shared_ptr<LumetraC::Layer> pictureLayer = page->DrawEngine()->Layers().front();
    // Two cuts would keep only their overlap: the current clip art cuts alone.
    EXPECT_EQ(page->DrawEngine()->Layers(), (Layers{pictureLayer, second->Layer()}));
    // Both clip arts stay recorded although one of them has no layer in the engine.
    EXPECT_EQ(page->Cliparts.size(), 2);

    page->Sprite_Tapped(first);
    // The switch need not be finished when the tap handler returns, so the test waits for its
    // effect.
    ASSERT_TRUE(PumpShellUntil([&] { return first->ActivateAndEnableManipulation(); }));
    EXPECT_EQ(page->CurrentSprite(), first);
    EXPECT_FALSE(second->ActivateAndEnableManipulation());
    EXPECT_EQ(page->DrawEngine()->Layers(), (Layers{pictureLayer, first->Layer()}));

    page->sourceSprite_Tapped();
    EXPECT_FALSE(first->ActivateAndEnableManipulation());
    EXPECT_EQ(page->CurrentSprite(), first) << "a tap on the picture keeps the current clip art";
}

TEST_F(ClipartCropPageTest, ABoxOutsideThePictureOrAFailedWriteKeepsThePageAndDoneWithoutClipArtJustLeaves)
{
    const IO::WFile picture = WritePicture(Picture(600, 400), QStringLiteral("clip-outside.png"));
    ClipartCropPage* page = OpenWith(picture, {Clipart(HalfFilledSvg(QStringLiteral("far.svg")), "svg")});
    ASSERT_NE(page, nullptr);
    Sprite* art = page->CurrentSprite();
    const double placed = art->TranslationX();
    // The picture is 600 wide, so the box ends up wholly outside it and the cut box is empty.
    art->SetTranslationX(-5000);
    // Awaited directly instead of clicking the button: the page stays, so there is no change of
    // page to wait for.
    Testing::Settle(page->DoneAsync());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Frame().Content(), page) << "the page stays";
    EXPECT_TRUE(page->DoneButton->isEnabled());
    EXPECT_EQ(gate->Asked, 0);

    // The temporary folder becomes a file: the cut cannot be written, which
    // is said in the user's words, and the page stays for another Done.
    errors.clear();
    art->SetTranslationX(placed);
    // Dropping the last path section leaves the folder itself: ".../Temp/x" becomes ".../Temp".
    const QString temp = IO::WFile(QStringLiteral("Temp/x")).FileFullPath().section(u'/', 0, -2);
    ASSERT_TRUE(QDir(temp).removeRecursively());
    {
        // With a plain file at the folder's path, nothing can be created beneath it. The inner
        // block closes the file before Done runs.
        QFile blocker(temp);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    Testing::Settle(page->DoneAsync());
    // Removed so that the folder can be created again; the picture is then rewritten, because it
    // is opened once more below.
    ASSERT_TRUE(QFile::remove(temp));
    ASSERT_EQ(WritePicture(Picture(600, 400), QStringLiteral("clip-outside.png")), picture) << "the folder went with its files";
    EXPECT_EQ(errors, std::vector<QString>{AppResources::msg_picture_not_saved()});
    EXPECT_EQ(Frame().Content(), page);
    EXPECT_TRUE(page->DoneButton->isEnabled());
    EXPECT_EQ(gate->Asked, 0);

    // A broken clip art is dropped; with none placed Done leaves at once.
    const IO::WFile broken = Write("not a picture", QStringLiteral("broken-art.png"));
    ClipartCropPage* empty = OpenWith(picture, {Clipart(broken)});
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->SpriteArray().empty());
    // The clip art was taken from the pipe and recorded, yet no sprite came of it, so the counts
    // are 1 and 0.
    EXPECT_EQ(empty->Cliparts.size(), 1);
    empty->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }));
    EXPECT_EQ(Testing::ShownEditor()->LastImageFile().size(), 1u) << "nothing delivered";
}

TEST_F(ClipartCropPageTest, AnUnreadablePictureIsReportedAndThePageCloses)
{
    const IO::WFile picture = WritePicture(Picture(60, 40), QStringLiteral("clip-good.png"));
    // OpenWith does not fit here, as it expects the page to become prepared. The editor gets a
    // good picture and the clip-art page alone gets the broken one.
    editor = Testing::OpenEditorWith(picture);
    ASSERT_NE(editor, nullptr);
    const IO::WFile broken = Write("no picture here", QStringLiteral("clip-broken.png"));
    IO::Pipe<Resources::DetailArgsPtr>(ArgsPipe).Write(Clipart(HalfFilledSvg(QStringLiteral("lost.svg"))));
    Frame().Navigate(QStringLiteral("ClipartCropPage"),
                     QVariantMap{{"ClipartReturnPipe", ArgsPipe},
                                 {"SourceImageFile", EditorComponent::FileToParameter(broken)},
                                 {"DestinationPipe", QStringLiteral("open edior Pipe")}});
    auto* page = qobject_cast<ClipartCropPage*>(Frame().Content());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([this] { return !errors.empty(); }, 5000));
    EXPECT_FALSE(page->IsPrepared());
    // Answers yes at once, so that closing does not wait for a user if the page asks.
    EditorComponent::AskToDiscard = []() -> QCoro::Task<bool> { co_return true; };
    page->CloseButton->click();
    ASSERT_TRUE(PumpShellUntil([] { return Testing::ShownEditor() != nullptr; }));
    EXPECT_EQ(Testing::ShownEditor()->LastImageFile().size(), 1u);
}

// A second clip art moved off the first still cuts the picture: the sticker
// holds the picture inside its shape, not the empty overlap of the two.
TEST_F(ClipartCropPageTest, ASecondClipArtMovedAsideCutsThePictureOnItsOwn)
{
    const QImage source = Picture(1000, 800);
    const IO::WFile picture = WritePicture(source, QStringLiteral("clip-aside.png"));
    ClipartCropPage* page = OpenWith(picture, {Clipart(HalfFilledSvg(QStringLiteral("one.svg")), "svg"),
                                               Clipart(HalfFilledSvg(QStringLiteral("two.svg")), "svg")});
    ASSERT_NE(page, nullptr);
    Testing::Settle(page->PrepearObjects());
    ASSERT_TRUE(PumpShellUntil([page] { return page->SpriteArray().size() == 2 && page->LetRender(); }, 5000));
    Sprite* art = page->CurrentSprite();
    ASSERT_EQ(art, page->SpriteArray()[1]);

    // Moved right by its own width, clear of the first, still on the picture.
    Platform::ManipulationDeltaRoutedEventArgs drag;
    // Both clip arts have the same shape, so a shift by the full width plus 2 display units leaves
    // no overlap between them.
    drag.Delta.Translation = {art->Width() + 2, 0};
    drag.Position = art->mapToScene(QPointF(art->Width() / 2, art->Height() / 2));
    art->UserControl_ManipulationDelta(art, drag);
    const double scale = page->Scale();
    const QPointF centre = art->mapToParent(QPointF(art->Width() / 2, art->Height() / 2)) / scale;
    const QSizeF box = QSizeF(art->Width(), art->Height()) / scale;
    // Keeps the box from being cut at the right edge, which would make the sticker narrower and
    // move its sample point.
    ASSERT_LE(centre.x() + box.width() / 2, 1000);

    page->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([this] {
        editor = Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 5000));
    const QImage result =
        QImage(editor->LastImageFile().back().FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    // If the first clip art still cut as well, the overlap would be empty and the sampled pixel
    // transparent instead of opaque.
    ExpectPictureInLeftHalf(result, source, centre, box);
    EXPECT_TRUE(errors.empty());
}

// Every button of the page shows its icon beside its words, also without an
// icon theme.
TEST_F(ClipartCropPageTest, EveryButtonShownCarriesItsIcon)
{
    // Constructed before the page opens, so it is in force when the page's icons are made, and it
    // lasts until the test ends.
    const Quorbel::Testing::PackagedIconsOnly noTheme;
    const IO::WFile picture = WritePicture(Picture(60, 40), QStringLiteral("clip-icons.png"));
    ClipartCropPage* page = OpenWith(picture, {Clipart(HalfFilledSvg(QStringLiteral("icons.svg")))});
    ASSERT_NE(page, nullptr);
    // Checked by itself first, so the test cannot pass merely because the loop below finds no
    // buttons. isVisibleTo asks about visibility relative to the page, whether or not the window
    // is on screen.
    ASSERT_TRUE(page->shapeCropButton->isVisibleTo(page));
    EXPECT_TRUE(Quorbel::Testing::IconDraws(page->shapeCropButton->icon()));
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(page)) {
            EXPECT_TRUE(ButtonDressCheck::IsDressed(*button)) << button->text().toStdString();
        }
    }
}

} // namespace
} // namespace Quorbel::Editor
