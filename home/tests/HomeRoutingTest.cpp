/*
 * Checks which page opens for a value in a pipe or a click on the home page. Most tests launch the
 * home page, write to a pipe, call Reactivate because the page reads its pipes when it becomes
 * active, and then compare the root frame's page type and parameters. ReturnHome ends such a round
 * and gives a new HomePage object, so pointers into the old one must not be used after it. A value
 * not yet read stays in its pipe and can open a page at the next activation.
 */
#include "resources/DrawConstants.h"
#include "controls/popups/DrawOpenPopup.h"
#include "controls/popups/SizeControl.h"
#include "core/imaging/PictureReadAhead.h"
#include "home/page/HomeChooserPanel.h"
#include "home/tests/HomePageFixture.h"
#include "shell/popups/PopupControlAppModel.h"
#include "shell/popups/PopupFrame.h"

#include <QAbstractButton>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace Quorbel {
namespace {

using HomeRoutingTest = Testing::HomePageFixture;

// A parameter that is no map comes back as an empty map, so a comparison fails instead of
// crashing.
QVariantMap Parameters()
{
    return Testing::HomePageFixture::Root()->CurrentParameter().toMap();
}

// Serves the free helpers below, which are outside the fixture; inside a test body the name Root
// finds the fixture's own method first.
Platform::Frame* Root()
{
    return Testing::HomePageFixture::Root();
}

// Null while another page is shown, which is how the tests tell that nothing was opened or that
// something was.
HomePage* Home()
{
    return qobject_cast<HomePage*>(Root()->Content());
}

// Comes back to the home page the way a closed tool does; a frame makes its
// pages anew on the way back.
HomePage* ReturnHome()
{
    // Goes back one step, and only if another page is shown. The result is null when a value still
    // waiting in a pipe sends the new home page straight on to another page, as the second collage
    // choice does below.
    if (!Home())
        Root()->GoBack();
    Testing::PumpUntil([] { return Home() && Home()->IsActivated(); });
    return Home();
}

// Looks only at the topmost element, so a popup covered by another is not found. The pointer is
// fetched anew at each look, because the popup may appear only after some events have run.
template <typename Popup>
Popup* TopPopup()
{
    Popup* popup = nullptr;
    Testing::PumpUntil([&popup] {
        popup = qobject_cast<Popup*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
        return popup && popup->isVisible();
    });
    return popup;
}

// Clicks a tile of the drawing choices the way a user does.
void PickDrawChoice(DrawOpenPopup::DrawChoice choice)
{
    DrawOpenPopup* const popup = TopPopup<DrawOpenPopup>();
    ASSERT_TRUE(popup);
    QListWidget* const grid = popup->PopupGridView;
    ASSERT_TRUE(Testing::PumpUntil([grid] { return grid->isVisible(); }));
    // The choice's number is used as the row of its tile, so the order of DrawChoice and of the
    // grid's tiles must agree.
    QListWidgetItem* const tile = grid->item(static_cast<int>(choice));
    ASSERT_TRUE(tile);
    // An item view takes its mouse events on the viewport, and visualItemRect is given in the
    // viewport's coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(tile).center());
    const QPointer<DrawOpenPopup> watched = popup;
    // Waits until the popup is destroyed and not merely hidden, so that the next look at the top
    // element finds what the choice opened.
    ASSERT_TRUE(Testing::PumpUntil([watched] { return watched.isNull(); }));
}

// Covers the home page with a popup and closes it: the page becomes active
// again and reads its pipes.
void Reactivate()
{
    // The home page must be showing at the call, since the first wait asks it for its state.
    auto* const cover = new PopupControlAppModel;
    cover->ShowOnRoot();
    // Without this wait the next one could end at once on the activity from before the cover.
    Testing::PumpUntil([] { return !Home()->IsActivated(); });
    cover->Close();
    // The activation may already have opened another page; Home() is then null and must not be
    // asked.
    Testing::PumpUntil([] { return !Home() || Home()->IsActivated(); });
    // Gives work queued by the activation time to run, so that a check that nothing opened means
    // something.
    Testing::PumpShortly();
}

TEST_F(HomeRoutingTest, EachPipeOpensItsPageWithTheEditorPipeAsDestination)
{
    struct Case {
        const IO::Pipe<IO::WFile>* pipe;
        QString page;
        QVariantMap extra;
    };
    // The three tool pipes share one form of parameters; extra holds what a page gets beyond it,
    // here isFirst for the auto edit page alone.
    const Case cases[] = {
        {&HomePage::OpenEffectsPipe, "Effect", {}},
        {&HomePage::OpenAutoEditPipe, "AutoEditPage", {{"isFirst", true}}},
        {&HomePage::OpenDrawPipe, "DrawPage", {}},
    };
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        // Cleared in each round, so that the StopTimer found below belongs to this opening and not
        // to the one before.
        badges->calls.clear();
        c.pipe->Write(IO::WFile(picture, QStringLiteral("camera")));
        Reactivate();
        ASSERT_EQ(Root()->CurrentSourcePageType(), c.page);
        QVariantMap expected{{"DestinationPipe", HomePage::OpenEditorPipe.Name()}};
        expected.insert(c.extra);
        QVariantMap parameters = Parameters();
        // The picture's entry is taken out and checked by itself; what remains must match exactly.
        // For AutoEditPage that is DestinationPipe and isFirst, and one more entry would fail the
        // test.
        const QVariantMap source = parameters.take("SourceImageFile").toMap();
        EXPECT_EQ(parameters, expected);
        EXPECT_EQ(source.value("FilePath").toString(), picture);
        EXPECT_EQ(source.value("OriginSources").toString(), QStringLiteral("camera"));
        EXPECT_TRUE(c.pipe->IsEmpty()) << "the tool pipes are read once";
        EXPECT_TRUE(badges->calls.contains(QStringLiteral("StopTimer")));
        ReturnHome();
    }

    // The editor pipe: the editor reads the picture itself, and its decode
    // has begun while the editor is built.
    Imaging::PictureReadAhead::SetDecoder([](const QByteArray& bytes) { return QImage::fromData(bytes); });
    HomePage::OpenEditorPipe.Write(IO::WFile(picture));
    Reactivate();
    ASSERT_EQ(Root()->CurrentSourcePageType(), HomePage::EditorPageType);
    EXPECT_EQ(Parameters().value("DestinationImagePipe"), HomePage::OpenEditorPipe.Name());
    EXPECT_TRUE(Parameters().value("EditorOpenTime").toDateTime().isValid());
    // Unlike the tool pipes, this one still holds its value after the page has opened: the editor
    // is given the pipe's name and not the picture.
    ASSERT_TRUE(HomePage::OpenEditorPipe.Any());
    EXPECT_EQ(HomePage::OpenEditorPipe.Read().FilePath(), picture);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The read-ahead is asked for by path and by the file's bytes. A result here shows that the
    // decoding was begun by the home page's opening of the editor.
    const std::optional<QImage> ahead = Imaging::PictureReadAhead::Take(picture, file.readAll());
    // The decoder is static and has to be removed for the tests that follow.
    Imaging::PictureReadAhead::SetDecoder({});
    ASSERT_TRUE(ahead.has_value());
    EXPECT_EQ(*ahead, QImage(picture));
}

TEST_F(HomeRoutingTest, AnEmptyFileOpensTheDrawingOnABlankCanvasAndNoOtherTool)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    // The blank canvas page answers the blank background with an empty file.
    HomePage::OpenDrawPipe.Write(IO::WFile());
    Reactivate();
    ASSERT_EQ(Root()->CurrentSourcePageType(), QStringLiteral("DrawPage"));
    // The map is compared whole, so it also shows that an empty file adds no SourceImageFile
    // entry.
    EXPECT_EQ(Parameters(), (QVariantMap{{"DestinationPipe", HomePage::OpenEditorPipe.Name()}}));
    EXPECT_TRUE(HomePage::OpenDrawPipe.IsEmpty());

    // The other tools need a picture: an empty file is dropped.
    ReturnHome();
    HomePage::OpenEffectsPipe.Write(IO::WFile());
    Reactivate();
    EXPECT_TRUE(Home());
    // The file is taken out although no page opens; left in place, it would come up again at later
    // activations.
    EXPECT_TRUE(HomePage::OpenEffectsPipe.IsEmpty());
}

TEST_F(HomeRoutingTest, OneActivationOpensOnePageAndTheEditorGoesFirst)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    HomePage::OpenDrawPipe.Write(IO::WFile(picture));
    // Written after the drawing, yet opened before it: the order of the pipes decides, not the
    // order of writing.
    HomePage::OpenEditorPipe.Write(IO::WFile(picture));
    // Taken before the activation, so that exactly one more step back proves that one page was
    // opened and not two.
    const int depth = Root()->BackStackDepth();
    Reactivate();
    EXPECT_EQ(Root()->CurrentSourcePageType(), HomePage::EditorPageType);
    EXPECT_EQ(Root()->BackStackDepth(), depth + 1);
    EXPECT_TRUE(HomePage::OpenDrawPipe.Any()) << "the drawing waits for the next activation";

    // A value that is no picture opens nothing and is dropped.
    HomePage::OpenEditorPipe.Clear();
    HomePage::OpenDrawPipe.Clear();
    ReturnHome();
    // The untyped pipe of the same name lets the test put a number where the home page expects a
    // file.
    IO::Pipe<>(HomePage::OpenEffectsPipe.Name()).Write(std::any(42));
    Reactivate();
    EXPECT_TRUE(Home());
    EXPECT_TRUE(HomePage::OpenEffectsPipe.IsEmpty());
}

TEST_F(HomeRoutingTest, ACollageChoiceOpensTheCollageEditorAndABackgroundTheEditor)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    // Builds the arguments as a chooser would leave them; the type alone decides what opens: empty
    // for a grid, IMG for a frame, BG for the editor.
    const auto choice = [&](QString type) {
        auto args = std::make_shared<Resources::DetailArgs>();
        args->Type = type;
        args->Result = IO::WFile(picture);
        args->CollageImageSource = QList<Resources::CollageImageItem>{{QImage(), QStringLiteral("a"), IO::WFile(picture), {}}};
        return args;
    };
    const IO::Pipe<Resources::DetailArgsPtr> pipe(QStringLiteral("CollageCategoryPipe"));
    // A grid choice (no type) and a frame choice wait: one per activation.
    pipe.Write(choice(QString()));
    pipe.Write(choice(QStringLiteral("IMG")));
    Reactivate();
    ASSERT_EQ(Root()->CurrentSourcePageType(), "CollageEditor");
    QVariantMap parameters = Parameters();
    EXPECT_EQ(parameters.value("IsGrid"), QVariant(true));
    EXPECT_EQ(parameters.value("DestinationPipe"), HomePage::OpenEditorPipe.Name());
    EXPECT_EQ(parameters.value("SourceImageFile").toMap().value("FilePath").toString(), picture);
    // CollageCategoryArgs carries the name of another pipe; the arguments themselves wait in that
    // one and are read from there.
    const auto chosen = IO::Pipe<Resources::DetailArgsPtr>(parameters.value("CollageCategoryArgs").toString()).Read();
    ASSERT_TRUE(chosen && chosen->CollageImageSource);
    EXPECT_EQ(chosen->CollageImageSource->at(0).OriginSource, "a");
    EXPECT_FALSE(pipe.IsEmpty()) << "the second choice waits";
    // No Reactivate is needed: the new home page reads the waiting IMG choice when it becomes
    // active, so the frame shows the collage editor again, now with IsGrid false.
    ReturnHome();
    ASSERT_EQ(Root()->CurrentSourcePageType(), "CollageEditor");
    EXPECT_EQ(Parameters().value("IsGrid"), QVariant(false));
    // The pipe is empty by now, so this time the home page stays.
    ReturnHome();

    // A background opens the editor to add a photo onto it.
    pipe.Write(choice(QStringLiteral("BG")));
    Reactivate();
    ASSERT_EQ(Root()->CurrentSourcePageType(), HomePage::EditorPageType);
    EXPECT_EQ(Parameters().value("Action"), QVariant(QStringLiteral("OpenAddPhoto")));
    EXPECT_EQ(Parameters().value("SourceImageFile").toMap().value("FilePath").toString(), picture);
    EXPECT_TRUE(Parameters().value("EditorOpenTime").toDateTime().isValid());
}

TEST_F(HomeRoutingTest, AnUploadShowsTheProfileTabWhereItAsksTo)
{
    // Signed in before the launch, so the home page is built with the user already known.
    SignIn();
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    auto* const profile = dynamic_cast<Testing::FakeProfilePage*>(home->SectionFrame(HomePageTab::Profile)->Content());
    ASSERT_TRUE(profile);
    struct Case {
        AfterShareActionType action;
        bool loaded;
        HomePageTab tab;
        QString refresh;
    };
    // The plain updates leave the Explore tab selected and are expected to refresh a profile that
    // is loaded. The two Open actions switch to Profile and refresh it even with loaded false.
    const Case cases[] = {
        {AfterShareActionType::UpdateProfilePhotos, false, HomePageTab::Explore, {}},
        {AfterShareActionType::UpdateProfilePhotos, true, HomePageTab::Explore, "RefreshPhotoModel"},
        {AfterShareActionType::UpdateProfilePrivatePhotos, true, HomePageTab::Explore, "RefreshStasheryModel"},
        {AfterShareActionType::OpenAndUpdateProfilePrivatePhotos, false, HomePageTab::Profile, "RefreshStasheryModel"},
        {AfterShareActionType::OpenAndUpdateProfilePhotos, false, HomePageTab::Profile, "RefreshPhotoModel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // An earlier round may have left Profile selected, so each starts from Explore. An upload
        // opens no new page, which keeps home and profile valid through the loop.
        home->ShowSection(HomePageTab::Explore);
        profile->calls.clear();
        profile->loaded = c.loaded;
        HomePage::UploadPhotoPipe.Write(c.action);
        Reactivate();
        EXPECT_EQ(home->SelectedTab(), c.tab);
        EXPECT_EQ(profile->calls.contains(c.refresh), !c.refresh.isEmpty());
        EXPECT_TRUE(HomePage::UploadPhotoPipe.IsEmpty());
    }
}

TEST_F(HomeRoutingTest, ThePlusButtonOpensTheChooserPanelAndItsButtonsAskForPictures)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    HomeChooserPanel* const panel = home->ChooserPanel();
    EXPECT_FALSE(panel->isVisibleTo(home));
    // A tab other than the Explore one shown at the start, so that the check after the return
    // proves the section was kept.
    home->TabButton(HomePageTab::Contest)->click();
    home->MainPlusBorder->click();
    EXPECT_TRUE(panel->isVisibleTo(home));
    EXPECT_TRUE(home->MainPlusBorder->isChecked());

    panel->btnEdit->click();
    EXPECT_EQ(chosen, QStringList{HomePage::OpenEditorPipe.Name()});
    panel->btnCollage->click();
    EXPECT_TRUE(panel->IsCollagePanelShown());
    panel->btnCollageGrid->click();
    // The collage asks for several pictures at once, while the edit button above asked for one and
    // its entry has no suffix.
    EXPECT_EQ(chosen.last(), QStringLiteral("CollageCategoryPipe (several)"));

    // The panel keeps its page while closed.
    home->MainPlusBorder->click();
    EXPECT_FALSE(panel->isVisibleTo(home));
    EXPECT_FALSE(home->MainPlusBorder->isChecked());
    home->MainPlusBorder->click();
    EXPECT_TRUE(panel->IsCollagePanelShown());
    panel->btnBack->click();
    EXPECT_FALSE(panel->IsCollagePanelShown());

    // Draw asks how to start; a background opens the blank-canvas page over
    // the home page, whose picture comes back through the draw pipe.
    panel->btnDraw->click();
    PickDrawChoice(DrawOpenPopup::DrawChoice::Background);
    // PickDrawChoice has waited for the choices to go, so the top element is now the popup that
    // the choice opened.
    auto* const popup = qobject_cast<PopupFrame*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CurrentSourcePageType(), QStringLiteral("DrawOnImagePage"));
    // The popup's parameter uses this key as spelled here, not the DestinationPipe key of the tool
    // pages.
    EXPECT_EQ(popup->CurrentParameter().toMap().value("DesinationPipe"), HomePage::OpenDrawPipe.Name());
    // Plays the part of the blank-canvas page. The picture must be in the pipe before the popup
    // closes, because closing activates the home page, which then reads it and opens DrawPage.
    HomePage::OpenDrawPipe.Write(IO::WFile(picture));
    popup->Close();
    ASSERT_TRUE(Testing::PumpUntil([] { return Root()->CurrentSourcePageType() == QStringLiteral("DrawPage"); }));

    // The new home page shows the section and the panel as the user left
    // them.
    HomeChooserPanel* const again = ReturnHome()->ChooserPanel();
    EXPECT_EQ(Home()->SelectedTab(), HomePageTab::Contest);
    EXPECT_TRUE(Home()->TabButton(HomePageTab::Contest)->isChecked());
    EXPECT_TRUE(again->IsOpen());
    EXPECT_TRUE(Home()->MainPlusBorder->isChecked());
    // The back button was clicked before Draw, so the panel returns on its first page.
    EXPECT_FALSE(again->IsCollagePanelShown());
    again->btnCollage->click();
    again->btnCollageFrame->click();
    auto* const frames = qobject_cast<PopupFrame*>(AppModel::CurrentModel().RootGridPresenter()->TopElement());
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->CurrentSourcePageType(), QStringLiteral("EditionDetailsChooser"));
    // The frame chooser answers through the same pipe that the home page reads for collage
    // choices.
    EXPECT_EQ(frames->CurrentParameter().toMap(),
              (QVariantMap{{"ChooserType", 2}, {"ReturnValuePipe", QStringLiteral("CollageCategoryPipe")}}));
    frames->Close();
}

} // namespace
} // namespace Quorbel

namespace Quorbel {
namespace {

TEST_F(HomeRoutingTest, DrawAsksHowToStartAndABlankCanvasTakesThePickedSize)
{
    HomePage* const home = LaunchHome();
    ASSERT_TRUE(home);
    home->MainPlusBorder->click();
    HomeChooserPanel* const panel = home->ChooserPanel();

    // A photo to draw on comes from the picture chooser through the draw pipe.
    panel->btnDraw->click();
    PickDrawChoice(DrawOpenPopup::DrawChoice::Photo);
    EXPECT_EQ(chosen, QStringList{HomePage::OpenDrawPipe.Name()});
    EXPECT_EQ(Home(), home);

    // A blank canvas asks for its size; the drawing opens on exactly that.
    panel->btnDraw->click();
    PickDrawChoice(DrawOpenPopup::DrawChoice::BlankCanvas);
    SizeControl* const sizes = TopPopup<SizeControl>();
    ASSERT_TRUE(sizes);
    sizes->WidthText->setText(QStringLiteral("700"));
    sizes->HeightText->setText(QStringLiteral("500"));
    ASSERT_TRUE(sizes->OkButtin->isEnabled());
    sizes->OkButtin->click();
    ASSERT_TRUE(Testing::PumpUntil([] { return Root()->CurrentSourcePageType() == QStringLiteral("DrawPage"); }));
    // The parameters carry no size. It travels through the static CanvasSize instead, which is why
    // 700 by 500 is checked there.
    EXPECT_EQ(Parameters(), (QVariantMap{{"DestinationPipe", HomePage::OpenEditorPipe.Name()}}));
    EXPECT_EQ(Resources::DrawConstants::CanvasSize, QSizeF(700, 500));
    EXPECT_TRUE(HomePage::OpenDrawPipe.IsEmpty());

    // Closing the size picker draws nothing.
    ReturnHome()->ChooserPanel()->btnDraw->click();
    PickDrawChoice(DrawOpenPopup::DrawChoice::BlankCanvas);
    SizeControl* const again = TopPopup<SizeControl>();
    ASSERT_TRUE(again);
    // Watched from before the click, because closing destroys the control and the plain pointer
    // would then dangle.
    const QPointer<SizeControl> watched = again;
    again->CloseButt->click();
    ASSERT_TRUE(Testing::PumpUntil([watched] { return watched.isNull(); }));
    // A drawing opened by mistake could still be queued; it gets time to appear before the checks.
    Testing::PumpShortly();
    EXPECT_TRUE(Home());
    EXPECT_TRUE(HomePage::OpenDrawPipe.IsEmpty());
}

} // namespace
} // namespace Quorbel
