/*
 * Drives the export popup through the real window: the tests open it on pictures written to disk,
 * click its buttons and pump the event loop until the effect shows. The fixture's fields stand for
 * the surroundings, such as the network, the downloaded watermark settings, the home frame and the
 * list of published pictures, and have to be set before the step that reads them. Closing is
 * observed through a QPointer that becomes null once the popup is deleted.
 */
#include "export/tests/ExportTestSupport.h"

#include "export/ExportWatermark.h"

#include "platform/ui/Frame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/info/QuorbelConst.h"

#include <QLabel>
#include <QPushButton>

namespace Quorbel {
namespace {

using Testing::PumpShell;
using Testing::PumpShellUntil;
using ExportControlTest = Testing::ExportFixture;

// Width and height are limited separately: the popup is at most 400 x 570 and the community popup
// at most 500 x 736, and a smaller window lowers either side. With the last argument true, the
// width follows the second size, 380 and not 400, and the height is 0.
TEST(ExportControlSizeTest, ThePopupAndTheCommunityPopupFollowTheWindow)
{
    EXPECT_EQ(ExportControl::PopupSizeFor({1200, 900}), QSize(400, 570));
    EXPECT_EQ(ExportControl::PopupSizeFor({350, 500}), QSize(350, 500));
    EXPECT_EQ(ExportControl::CommunityPopupSize({1200, 900}, {1200, 900}, false), QSize(500, 736));
    EXPECT_EQ(ExportControl::CommunityPopupSize({400, 700}, {400, 700}, false), QSize(400, 700));
    EXPECT_EQ(ExportControl::CommunityPopupSize({400, 700}, {380, 660}, true), QSize(380, 0));
}

TEST_F(ExportControlTest, ANullFileOpensNothingAndAPictureOpensSizedToTheWindow)
{
    // The layer count shows that nothing was put on the window, which the null return value alone
    // would not prove.
    const int layers = app.Presenter().LayerCount();
    EXPECT_EQ(ExportControl::Show(IO::WFile(), Platform::Visibility::Visible, true, {}), nullptr);
    EXPECT_EQ(app.Presenter().LayerCount(), layers);

    app.app->Window()->resize(1200, 900);
    PumpShell();
    const QPointer<ExportControl> popup = Open(WritePicture(Photo(), "a.png"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(app.Presenter().TopElement(), popup.data());
    EXPECT_EQ(popup->PopupSize(), QSize(400, 570));
    // Lower than the window's smallest size, which the popup always fits:
    // a screen lower than that still bounds it.
    app.app->Window()->setMinimumSize(0, 0);
    // Only the height is short here, so 400 x 570 shrinks to 400 x 520 while the width stays. The
    // popup is already open, so this also covers following a later resize.
    app.app->Window()->resize(1000, 520);
    PumpShell();
    EXPECT_EQ(popup->PopupSize(), QSize(400, 520));
    // The desktop keeps one wallpaper button.
    EXPECT_TRUE(popup->WallPaperBtnPhone->isHidden());
    EXPECT_FALSE(popup->WallpaperBtn->isHidden());
    popup->Back_Click();
    // The popup is deleted from the event loop and not within the click handler's call, so the
    // test has to pump until the pointer clears.
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
}

TEST_F(ExportControlTest, APhotoShowsTheWatermarkAndTheSwitchTurnsItOffAndOn)
{
    const QPointer<ExportControl> popup = Open(WritePicture(Photo(300, 200), "a.png"));
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->WaterMark.has_value());
    EXPECT_EQ(popup->WaterMark->watermark_url, QUrl(ExportWatermark::BuiltInLogo));
    EXPECT_DOUBLE_EQ(popup->WaterMark->scale, 0.2);
    EXPECT_TRUE(popup->HasWatermark());
    ASSERT_FALSE(popup->wMarkImage->isHidden());
    EXPECT_FALSE(popup->ImgShare->Source().isNull());

    // The overlay is a fifth of the shown picture, in its bottom-right corner.
    const QRect picture = popup->ImgShare->geometry();
    const QRect overlay = popup->wMarkImage->geometry();
    // The width is cut to whole units as in WatermarkGeometry::Placed: a picture shown 363 wide
    // gives 72.
    EXPECT_EQ(overlay.width(), int(picture.width() * 0.2));
    // The inset is 2.5 % of the width. The tolerance of 2 covers rounding and QRect::right(),
    // which is one less than left plus width.
    EXPECT_NEAR(overlay.right(), picture.right() - picture.width() * 0.025, 2);
    EXPECT_LE(overlay.bottom(), picture.bottom());
    // Allowing up to 5 % of the height accepts both the 2.5 % inset used on first placing and the
    // 2 % used after the grid changes size.
    EXPECT_GT(overlay.bottom(), picture.bottom() - picture.height() * 0.05);

    popup->TxtWatermark->click();
    EXPECT_FALSE(popup->HasWatermark());
    // The label names what the next press will do, so it reads "Add" while the watermark is off.
    EXPECT_EQ(popup->TxtWatermark->text(), QStringLiteral("Add Signature"));
    EXPECT_TRUE(popup->wMarkImage->isHidden());
    popup->TxtWatermark->click();
    EXPECT_TRUE(popup->HasWatermark());
    EXPECT_EQ(popup->TxtWatermark->text(), QStringLiteral("Remove Signature"));
    EXPECT_FALSE(popup->wMarkImage->isHidden());
    popup->Back_Click();
}

TEST_F(ExportControlTest, AStickerHasNoWatermarkAndNoSwitch)
{
    // The last argument marks the file as a sticker; that alone leaves the popup without watermark
    // settings, overlay or switch.
    const QPointer<ExportControl> popup = Open(WritePicture(Sticker(), "s.png", {}, true));
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->HasWatermark());
    EXPECT_FALSE(popup->WaterMark.has_value());
    EXPECT_TRUE(popup->TxtWatermark->isHidden());
    EXPECT_TRUE(popup->wMarkImage->isHidden());
    popup->Back_Click();
}

TEST_F(ExportControlTest, DownloadedWatermarkSettingsCountOnlyWithNetwork)
{
    Watermark fromSettings;
    fromSettings.scale = 0.35;
    fromSettings.watermark_url = QUrl(QStringLiteral("http://cdn.example.com/wm.png"));
    // Set before opening, since the popup takes up its watermark settings while it loads.
    settingsWatermark = fromSettings;
    QPointer<ExportControl> popup = Open(WritePicture(Photo(), "a.png"));
    ASSERT_TRUE(popup);
    // Not https: the packaged logo, nothing fetched; the scale stays.
    EXPECT_EQ(popup->WaterMark->watermark_url, QUrl(ExportWatermark::BuiltInLogo));
    EXPECT_DOUBLE_EQ(popup->WaterMark->scale, 0.35);
    popup->Back_Click();
    // Waits until the first popup is gone, so the next one opens on a clear window and the pointer
    // can be reused.
    PumpShellUntil([&] { return popup.isNull(); });

    internet = false;
    popup = Open(WritePicture(Photo(), "b.png"));
    ASSERT_TRUE(popup);
    // The settings still say 0.35, but without network the popup falls back to the built-in 0.2.
    EXPECT_DOUBLE_EQ(popup->WaterMark->scale, 0.2);
    popup->Back_Click();
}

TEST_F(ExportControlTest, APictureTooLargeIsShownFromASmallerCopyAndItsFileStays)
{
    const QSize budget = QuorbelConst::ImageMaxSize(1.5, false);
    // 300 pixels wider than allowed and of the same 3:2 shape as the budget. Were the budget 1500
    // wide, this picture would be 1800 x 1200.
    const QImage large = Photo(budget.width() + 300, (budget.width() + 300) * 2 / 3);
    IO::WFile source = WritePicture(large, "large.png", QStringLiteral("p9,"));
    const QByteArray before = Hash(source.FileFullPath());
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);
    EXPECT_EQ(Hash(source.FileFullPath()), before);
    // The popup switches to another file for the smaller copy, so the user's picture keeps its
    // bytes, as the hash above confirms. The origin sources have to move to the copy, or they
    // would be lost to whatever is exported from it.
    EXPECT_NE(popup->SourceImageFile.FilePath(), source.FilePath());
    EXPECT_EQ(popup->SourceImageFile.OriginSources, QStringLiteral("p9,"));
    const QImage shown = Read(popup->SourceImageFile.FileFullPath());
    EXPECT_TRUE(QuorbelConst::IsLowerOrEqualThenMaxSize(shown.width(), shown.height()));
    EXPECT_EQ(shown.size(), budget);
    EXPECT_EQ(popup->ImgShare->Source().size(), budget);
    popup->Back_Click();
}

TEST_F(ExportControlTest, AnUnreadablePictureIsToldAndThePopupStays)
{
    IO::WFile broken(QStringLiteral("Temp/broken.png"));
    // The file is written by hand because its content is no picture, so its folder may have to be
    // created first.
    QDir().mkpath(QFileInfo(broken.FileFullPath()).absolutePath());
    QFile file(broken.FileFullPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QPointer<ExportControl> popup = Open(broken);
    ASSERT_TRUE(popup);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Corrupted file")});
    EXPECT_TRUE(popup->ImgShare->Source().isNull());
    popup->Back_Click();
}

// An empty page that gives the frame something to navigate to, so that its back stack can be
// counted.
class HomeProbe final : public Platform::Page {};

// Each row puts a pending upload into the pipe, presses Done and checks what is left for the home
// page. With an upload pending, the done callback runs once and the back stack ends up empty; with
// none, the callback does not run and the single history entry stays.
TEST_F(ExportControlTest, DoneHandsTheUploadOnToTheHomePageAndBackOnlyCloses)
{
    Platform::PageRegistry::Register<HomeProbe>("ExportHomeProbe");
    Platform::Frame frame;
    frame.Navigate(QStringLiteral("ExportHomeProbe"));
    frame.Navigate(QStringLiteral("ExportHomeProbe"));
    homeFrame = &frame;
    const IO::WFile picture = WritePicture(Photo(), "a.png");

    struct Case {
        const char* name;
        std::optional<AfterShareActionType> pending;
        std::optional<AfterShareActionType> left;
        int doneRuns;
        int backStack;
    } const cases[] = {
        {"public upload", AfterShareActionType::UpdateProfilePhotos, AfterShareActionType::OpenAndUpdateProfilePhotos,
         1, 0},
        {"private upload", AfterShareActionType::UpdateProfilePrivatePhotos,
         AfterShareActionType::OpenAndUpdateProfilePrivatePhotos, 1, 0},
        {"already open", AfterShareActionType::OpenAndUpdateProfilePhotos,
         AfterShareActionType::OpenAndUpdateProfilePrivatePhotos, 1, 0},
        {"nothing uploaded", std::nullopt, std::nullopt, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doneRuns = 0;
        // Unwinds to the first page and then navigates once, so every case starts with exactly one
        // entry on the back stack.
        while (frame.CanGoBack())
            frame.GoBack();
        frame.Navigate(QStringLiteral("ExportHomeProbe"));
        if (c.pending)
            ExportControl::UploadPhotoPipe.Write(*c.pending);
        const QPointer<ExportControl> popup = Open(picture);
        ASSERT_TRUE(popup);
        popup->TxtDone->click();
        EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
        EXPECT_EQ(doneRuns, c.doneRuns);
        EXPECT_EQ(frame.BackStack().size(), c.backStack);
        if (c.left) {
            ASSERT_TRUE(ExportControl::UploadPhotoPipe.Any());
            // Reading also takes the value out, which is why the pipe is expected to be empty
            // right after.
            EXPECT_EQ(ExportControl::UploadPhotoPipe.Read(), *c.left);
        }
        EXPECT_FALSE(ExportControl::UploadPhotoPipe.Any());
    }

    // Leaving by Back must not touch the pending action: it stays UpdateProfilePhotos and is not
    // turned into its "open" form.
    ExportControl::UploadPhotoPipe.Write(AfterShareActionType::UpdateProfilePhotos);
    const QPointer<ExportControl> popup = Open(picture);
    popup->Back->click();
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    EXPECT_EQ(doneRuns, 0);
    ASSERT_TRUE(ExportControl::UploadPhotoPipe.Any());
    // The pipe is shared by all popups, so this read also empties it for the tests that follow.
    EXPECT_EQ(ExportControl::UploadPhotoPipe.Read(), AfterShareActionType::UpdateProfilePhotos);
    // The frame is a local of this test, so the fixture must let go of it before it is destroyed.
    homeFrame = nullptr;
}

TEST_F(ExportControlTest, TheCommunityGetsThePictureWithoutWatermarkAndOnlyWithNetwork)
{
    // Large enough for the community popup's full 500 x 736, which is checked below.
    app.app->Window()->resize(1200, 900);
    PumpShell();
    const IO::WFile picture = WritePicture(Photo(), "a.png", QStringLiteral("p1,"));
    internet = false;
    QPointer<ExportControl> popup = Open(picture);
    ASSERT_TRUE(popup);
    ASSERT_FALSE(popup->QuorbelBtn->isHidden());
    popup->QuorbelBtn->click();
    PumpShell();
    // The press without network publishes nothing and leaves the popup open, so the same popup can
    // be used for the second attempt.
    EXPECT_TRUE(published.empty());
    ASSERT_TRUE(popup) << "without network the popup stays";

    internet = true;
    ASSERT_TRUE(popup->HasWatermark());
    popup->QuorbelBtn->click();
    EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    ASSERT_EQ(published.size(), 1u);
    // The watermark is switched on, yet the file handed over is the source picture and not a
    // watermarked copy.
    EXPECT_EQ(published[0].first, picture);
    EXPECT_EQ(published[0].first.OriginSources, QStringLiteral("p1,"));
    EXPECT_EQ(published[0].second, QSize(500, 736));

    // After a finished post the popup offers no second one.
    popup = Open(picture, Platform::Visibility::Collapsed);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->QuorbelBtn->isHidden());
    popup->Back_Click();
}

} // namespace
} // namespace Quorbel
