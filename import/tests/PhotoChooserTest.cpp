/*
 * Exercises the photo chooser through its sources: camera, gallery dialog, library folders,
 * recents and collage picks. The fixture builds a chooser whose single picks land in a pipe and
 * whose close requests are counted, so a test triggers a handler, settles the returned task, then
 * drains the pipe and compares the counter. Picked pictures must be copies, which the tests prove
 * by comparing paths and contents and by editing the copy. The picker function, the installed
 * camera and the assets variable are shared by the whole process and are put back after each test.
 */
#include "core/files/StorageFolders.h"
#include "core/imaging/BitmapBin.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/ICameraPopup.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "import/chooser/PictureMetadata.h"
#include "import/recents/ChoosePicFileManager.h"
#include "import/tests/support/FileDialogInput.h"
#include "import/tests/support/PictureFiles.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

namespace Quorbel::Controls {
namespace {

using InAppManagers::ChoosePicFileManager;
using Testing::PumpUntil;
using Testing::Settle;

// How many "Corrupted file" messages lie on the window.
// The messages that say the picture at path holds nothing, as every way in
// says it.
int EmptyFileMessages(const Testing::LaunchedApp& launched, const QString& path)
{
    // The text is compared in full, so another message on the window, or one about a different
    // file, does not count.
    const QString text = QFileInfo(path).fileName() + QStringLiteral(" is empty: it holds no picture.");
    int count = 0;
    for (const MessagePopup* message : launched.app->Window()->findChildren<MessagePopup*>())
        count += message->Text() == text;
    return count;
}

// A camera that hands out one photo file it keeps.
class FakeCamera final : public ICameraPopup {
public:
    // The photo is moved into the fake, which then gives out a copy per shot; the path stays the
    // same, so a chooser that passed it on without copying the file would be noticed.
    explicit FakeCamera(IO::WFile photo) : m_photo(std::move(photo)) {}
    QCoro::Task<std::optional<IO::WFile>> TakePhoto(bool toCutout) override
    {
        EXPECT_FALSE(toCutout);
        ++Shots;
        co_return IO::WFile(m_photo); // a copy: the task would move the member out
    }
    // Lets a test tell one shot from a repeated call.
    int Shots = 0;

private:
    IO::WFile m_photo;
};

// Fixture with the recents store, the pipe and the close counter that a test's chooser works on.
// The host callback captures the fixture, so a chooser must not outlive it; the tests keep theirs
// as locals.
class PhotoChooserTest : public testing::Test {
protected:
    // A chooser over this test's recents, its callbacks counted.
    std::unique_ptr<ChoosePicControlNew> MakeChooser(bool multi = false)
    {
        auto chooser = std::make_unique<ChoosePicControlNew>(m_manager);
        IPhotoChooser::Host host;
        host.CloseChoosePic = [this] { ++m_closes; };
        chooser->Configure(false, multi, nullptr, host, false);
        // A collage chooser gets no pipe: its pictures gather in the chooser's own collage list.
        if (!multi)
            chooser->SetDesinationPipe(m_pipe);
        // Loading comes after the configuration because the tiles depend on it: a single pick gets
        // a background tile, a collage does not.
        chooser->ChoosePicControl_Loaded();
        return chooser;
    }

    static QString Library() { return IO::StorageFolders::PicturesLibrary().Path(); }

    // What the pipe holds, drained.
    std::vector<IO::WFile> Drain() const
    {
        std::vector<IO::WFile> files;
        // Reading removes a value, so a second drain gives just what was written since the first.
        while (m_pipe.Any())
            files.push_back(m_pipe.Read());
        return files;
    }

    void TearDown() override
    {
        // The replacement pickers capture locals of their test by reference; left in place, they
        // would be called with dead references by a later test.
        ChoosePicControlNew::PickFiles = m_systemPicker;
        ICameraPopup::Install(nullptr);
        qunsetenv("QUORBEL_ASSETS");
    }

    // Taken when the fixture is constructed, before a test body can replace the picker. One test
    // also calls it directly to open the real dialog.
    const ChoosePicControlNew::FilePicker m_systemPicker = ChoosePicControlNew::PickFiles;
    ChoosePicFileManager m_manager;
    const IO::Pipe<IO::WFile> m_pipe{QStringLiteral("chooser test pipe")};
    int m_closes = 0;
};

TEST_F(PhotoChooserTest, SourceListTilesAndTileSizes)
{
    for (const bool multi : {false, true}) {
        const auto chooser = MakeChooser(multi);
        // MakeChooser has already loaded the control once; this second load must not add the tiles
        // again.
        chooser->ChoosePicControl_Loaded();
        QStringList names;
        QStringList icons;
        for (const ChoosePicCategoryItem& entry : chooser->categories()->Items()) {
            names << entry.Name;
            icons << entry.SVGPath;
        }
        EXPECT_EQ(names, (QStringList{"Reworkable", "Quorbel", "Facebook", "Dropbox", "Instagram", "One Drive", "Recent",
                                      "Choose From Gallery", "More"}));
        EXPECT_EQ(icons, (QStringList{"PRecentReworkable", "PRecentQuorbel", "PRecentFB", "PRecentDropbox",
                                      "PRecentInstagram", "PRecentOneDrive", "PRecentFolder", "PRecentGallery",
                                      "PRecentMore"}));
        EXPECT_TRUE(chooser->categories()->At(8).IsMore);

        // Loaded twice: one camera tile, and the background tile only for a
        // single picture.
        ASSERT_EQ(chooser->RecentImageSources()->Count(), multi ? 1 : 2);
        EXPECT_TRUE(chooser->RecentImageSources()->At(0).IsCamera);
        // The index keeps one check valid for both modes: with two tiles 1 % 2 is 1, the
        // background tile, and with one tile 1 % 1 is 0, the camera tile, which must not be a
        // background.
        EXPECT_EQ(chooser->RecentImageSources()->At(1 % chooser->RecentImageSources()->Count()).IsBackground, !multi);
    }
    // The sides fit n columns with n - 1 gaps of 4, and the column count changes at 480 and 840:
    // 479 gives (479 - 8) / 3 = 157, 480 gives (480 - 12) / 4 = 117, and 840 gives (840 - 16) / 5
    // = 164.8. Width 0 falls back to 280.
    const std::pair<double, double> sizes[] = {{0, 280}, {479, 157}, {480, 117}, {839, 206.75}, {840, 164.8}};
    for (const auto& [width, side] : sizes)
        EXPECT_DOUBLE_EQ(ChoosePicControlNew::ItemSizeFor(width), side) << width;
}

TEST_F(PhotoChooserTest, EachSourceShowsItsPackagedIconBesideItsName)
{
    // Points the asset lookup at the source tree. It is set before the chooser is built, so the
    // icons are found when the list is filled.
    qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS));
    const auto chooser = MakeChooser();
    const QSize side = chooser->CategoriesList->iconSize();
    ASSERT_GE(side.height(), 16);
    // The list widget and the model behind it must have the same rows, or the loop would check
    // fewer entries than there are sources.
    ASSERT_EQ(chooser->CategoriesList->count(), chooser->categories()->Count());
    for (int row = 0; row < chooser->CategoriesList->count(); ++row) {
        const QListWidgetItem* entry = chooser->CategoriesList->item(row);
        SCOPED_TRACE(entry->text().toStdString());
        const QImage icon = entry->icon().pixmap(side).toImage();
        ASSERT_FALSE(icon.isNull());
        // Drawn, not blank: the icons are white shapes on nothing.
        bool drawn = false;
        // Both loops end at the first pixel more than half opaque; one such pixel is enough to
        // show that the icon was drawn.
        for (int y = 0; y < icon.height() && !drawn; ++y)
            for (int x = 0; x < icon.width() && !drawn; ++x)
                drawn = qAlpha(icon.pixel(x, y)) > 128;
        EXPECT_TRUE(drawn);
    }
}

TEST_F(PhotoChooserTest, TheCameraAndBackgroundTilesShowTheirPackagedIcons)
{
    qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS));
    const auto chooser = MakeChooser();
    ASSERT_GE(chooser->RecentGridView->count(), 2);
    const struct {
        int row;
        const char* caption;
        const char* file;
    } tiles[] = {{0, "Camera", "ic_chooser_camera.png"}, {1, "Background", "ic_chooser_background.png"}};
    for (const auto& tile : tiles) {
        const QListWidgetItem* item = chooser->RecentGridView->item(tile.row);
        EXPECT_EQ(item->text(), tile.caption);
        ASSERT_FALSE(item->icon().isNull()) << tile.caption << " shows only its caption";
        const QImage packaged(QStringLiteral(QUORBEL_SOURCE_ASSETS "/Assets/resources/icons/") + tile.file);
        ASSERT_FALSE(packaged.isNull()) << tile.file;
        // Asking for the pixmap at the packaged size avoids scaling, and both sides are converted
        // to one format because images of different formats do not compare equal.
        EXPECT_EQ(item->icon().pixmap(packaged.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                  packaged.convertToFormat(QImage::Format_ARGB32))
            << tile.caption;
    }
}

TEST_F(PhotoChooserTest, HeaderTapsSwitchViewsAndEachDownloadGetsALiveToken)
{
    const auto chooser = MakeChooser();
    EXPECT_FALSE(chooser->IsCategoriesListVisible());
    chooser->Header_Click();
    EXPECT_TRUE(chooser->IsCategoriesListVisible());
    // A second tap within the arrow's turn is ignored.
    chooser->Header_Click();
    EXPECT_TRUE(chooser->IsCategoriesListVisible());
    // Waits for the arrow to come to rest; a tap before that would be swallowed and the next check
    // would see the list still open.
    ASSERT_TRUE(PumpUntil([&] { return !chooser->IsArrowTurning(); }, std::chrono::milliseconds(3000)));
    chooser->Header_Click();
    EXPECT_FALSE(chooser->IsCategoriesListVisible());

    // The token is taken while the arrow still turns, so the wait that follows is needed before
    // the next tap can count.
    const CancellationToken first = chooser->NewDownloadToken();
    ASSERT_TRUE(PumpUntil([&] { return !chooser->IsArrowTurning(); }, std::chrono::milliseconds(3000)));
    chooser->Header_Click();
    // Switching the view cancels the download in progress. The next token must come from a fresh
    // source, otherwise the new download would start out cancelled.
    EXPECT_TRUE(first.IsCancellationRequested());
    const CancellationToken second = chooser->NewDownloadToken();
    EXPECT_FALSE(second.IsCancellationRequested());
    // A tap on the loading display is the user's way to stop a download, and it cancels the newest
    // token.
    chooser->LoadingControl_Tapped();
    EXPECT_TRUE(second.IsCancellationRequested());
}

TEST_F(PhotoChooserTest, FolderPicksHandOverAPrivateCopyAndLeaveTheOriginal)
{
    // The empty-picture message needs a launched app with a window to lie on, and
    // EmptyFileMessages searches that window.
    const Testing::LaunchedApp launched;
    const QString roll = Library() + QStringLiteral("/Camera Roll");
    const QString original = Testing::WriteFile(roll + QStringLiteral("/A.JPG"), Testing::TestDataBytes("rocket.jpg"));
    Testing::WriteFile(roll + QStringLiteral("/b.png"), Testing::MakePicture({30, 20}, "png"));
    Testing::WriteFile(roll + QStringLiteral("/c.tif"), QByteArray("not listed"));
    Testing::WriteFile(roll + QStringLiteral("/d.jpg"), QByteArray());
    QDir().mkpath(roll + QStringLiteral("/deeper"));
    QDir().mkpath(Library() + QStringLiteral("/2019"));
    const QByteArray originalHash = Testing::FileHash(original);

    const auto chooser = MakeChooser();
    // Folders arrive from the event loop. Two are expected, since "deeper" lies inside Camera Roll
    // and is not a direct child of the library.
    ASSERT_TRUE(PumpUntil([&] { return chooser->CategoryFolders()->Count() == 2; }));
    EXPECT_EQ(chooser->CategoryFolders()->At(0).Name, QStringLiteral("2019"));
    EXPECT_EQ(chooser->CategoryFolders()->At(1).Name, QStringLiteral("Camera Roll"));
    EXPECT_FALSE(chooser->CategoryFolders()->At(1).Icon.isNull());
    // More adds the two folders to the list and takes them away again.
    const int sources = chooser->categories()->Count();
    chooser->More_Click();
    EXPECT_EQ(chooser->categories()->Count(), sources + 2);
    chooser->More_Click();
    EXPECT_EQ(chooser->categories()->Count(), sources);

    chooser->Folder_Click(roll);
    ASSERT_TRUE(PumpUntil([&] { return chooser->PageItems()->Count() == 3; }));
    // The condition never holds, so this simply pumps for 50 ms and gives a wrongly listed fourth
    // item, such as c.tif, time to appear before the count is checked again.
    PumpUntil([] { return false; }, std::chrono::milliseconds(50));
    ASSERT_EQ(chooser->PageItems()->Count(), 3);
    EXPECT_TRUE(chooser->PageItems()->At(0).FilePath.endsWith("/A.JPG"));
    // The 640 x 427 picture is fitted to a width of 256: 427 * 256 / 640 is 170.8, with the
    // fraction dropped.
    EXPECT_EQ(chooser->PageItems()->At(0).Image.size(), QSize(256, 170));
    EXPECT_TRUE(chooser->PageItems()->At(1).FilePath.endsWith("/b.png"));
    // The empty d.jpg is listed without a thumbnail, so it can be tapped below.
    EXPECT_TRUE(chooser->PageItems()->At(2).Image.isNull());
    // isHidden reads the section's own state, which is meaningful even when the chooser around it
    // is not on screen.
    EXPECT_TRUE(chooser->NoDataSection->isHidden());

    // An empty picture: nothing is written, and an unread value left in the
    // pipe does not make the popup close.
    m_pipe.Write(IO::WFile(QStringLiteral("Temp/left over.jpg")));
    ASSERT_TRUE(Settle(chooser->PageView_ItemClick(2)).IsCompletedSuccessfully());
    EXPECT_EQ(EmptyFileMessages(launched, chooser->PageItems()->At(2).FilePath), 1);
    EXPECT_EQ(m_closes, 0);
    // The one value is the left-over written above, so the empty picture added nothing. Draining
    // it also clears the pipe for the next pick.
    EXPECT_EQ(Drain().size(), 1u);
    EXPECT_TRUE(chooser->PageView->isEnabled());

    ASSERT_TRUE(Settle(chooser->PageView_ItemClick(0)).IsCompletedSuccessfully());
    EXPECT_EQ(m_closes, 1);
    const std::vector<IO::WFile> picked = Drain();
    ASSERT_EQ(picked.size(), 1u);
    const QString copy = picked[0].FileFullPath();
    EXPECT_NE(QFileInfo(copy).canonicalFilePath(), QFileInfo(original).canonicalFilePath());
    EXPECT_EQ(Testing::FileHash(copy), originalHash);
    // The editor saves over its picture and keeps it as a recent.
    ASSERT_TRUE(Settle(Imaging::BitmapBin::ScaleImage(picked[0], QSizeF(64, 43), true)).IsCompletedSuccessfully());
    const QString key = m_manager.GenerateRecentKey();
    ASSERT_TRUE(Settle(m_manager.CopyToCacheAsync(key, picked[0], CancellationToken::None())).IsCompletedSuccessfully());
    // Neither scaling the copy in place nor storing it as a recent may reach back to the user's
    // picture.
    EXPECT_EQ(Testing::FileHash(original), originalHash);

    // This folder was created without pictures, so the notice that was hidden for Camera Roll has
    // to appear.
    chooser->Folder_Click(Library() + QStringLiteral("/2019"));
    EXPECT_TRUE(PumpUntil([&] { return !chooser->NoDataSection->isHidden(); }));
}

TEST_F(PhotoChooserTest, GalleryPickReadsTheOriginFromThePicture)
{
    const Testing::LaunchedApp launched;
    const QByteArray tagged =
        PictureMetadata::WithDateTimeOriginal(Testing::TestDataBytes("rocket.jpg"), QStringLiteral("31,42,\nsticker"));
    const QString sticker = Testing::WriteFile(Library() + QStringLiteral("/sticker.jpg"), tagged);
    const QString empty = Testing::WriteFile(Library() + QStringLiteral("/empty.jpg"), QByteArray());
    QStringList answer;
    ChoosePicControlNew::PickFiles = [&answer](QWidget*, bool, const QStringList& extensions) {
        EXPECT_EQ(extensions, (QStringList{".jpeg", ".jpg", ".png", ".bmp", ".gif"}));
        return answer;
    };
    const auto chooser = MakeChooser();
    // An empty list is a cancelled dialog, and the second case is a chosen file without content.
    // Neither hands over a picture or closes the popup.
    for (const QStringList& nothing : {QStringList(), QStringList{empty}}) {
        answer = nothing;
        ASSERT_TRUE(Settle(chooser->Gallery_Click()).IsCompletedSuccessfully());
        EXPECT_TRUE(Drain().empty());
        EXPECT_EQ(m_closes, 0);
    }
    // One message for both rounds: the empty file is reported, the cancelled dialog stays silent.
    EXPECT_EQ(EmptyFileMessages(launched, empty), 1);
    answer = {sticker};
    ASSERT_TRUE(Settle(chooser->Gallery_Click()).IsCompletedSuccessfully());
    const std::vector<IO::WFile> picked = Drain();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].OriginSources, QStringLiteral("31,42,"));
    EXPECT_TRUE(picked[0].IsSticker);
    // The origin is read out of the picture, yet the copy keeps the exact bytes, tag included.
    EXPECT_EQ(Testing::ReadFile(picked[0].FileFullPath()), tagged);
    EXPECT_EQ(m_closes, 1);
    // The editor saving over the picked picture leaves the user's file.
    ASSERT_TRUE(Settle(Imaging::BitmapBin::ScaleImage(picked[0], QSizeF(32, 21), false)).IsCompletedSuccessfully());
    // The copy must really have changed; otherwise the check on the user's file would prove
    // nothing.
    EXPECT_NE(Testing::ReadFile(picked[0].FileFullPath()), tagged);
    EXPECT_EQ(Testing::ReadFile(sticker), tagged);
}

// The real gallery dialog, opened from the photo-source popup. The dialog runs
// its own event loop, so what the user does there happens from a timer.
TEST_F(PhotoChooserTest, TheGalleryDialogKeepsItsReturnAndThePopupWaitsForTheDialog)
{
    const Testing::LaunchedApp launched;
    // The popup is opened through ChoosePicNew, which relies on an installed chooser to have a
    // ChoosePicControlNew among its children.
    InstallPhotoChooser();
    Testing::WriteFile(Library() + QStringLiteral("/rocket.jpg"), Testing::TestDataBytes("rocket.jpg"));
    const struct Case {
        const char* name;
        bool closeAskedMeanwhile; // something closes the popup while the dialog runs
    } cases[] = {{"Return picks", false}, {"a close asked for meanwhile waits", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer is guarded because the popup is destroyed once it closes, and both the timer
        // handler and the final wait look at it afterwards.
        const QPointer<ChoosePicNew> popup = ChoosePicNew::ChooseSingleImage(m_pipe);
        ASSERT_TRUE(popup);
        auto* chooser = popup->findChild<ChoosePicControlNew*>();
        ASSERT_NE(chooser, nullptr);
        bool dialogShown = false;
        bool popupOpenInDialog = false;
        QTimer user;
        user.setInterval(20);
        QObject::connect(&user, &QTimer::timeout, [&] {
            // Until the dialog is on screen there is nothing to type into, so the handler returns
            // and tries again at the next tick.
            QFileDialog* dialog = Testing::ShownFileDialog();
            if (!dialog)
                return;
            // Stopped before anything else, because pumping below runs the event loop and would
            // enter this handler a second time.
            user.stop();
            dialogShown = true;
            if (c.closeAskedMeanwhile) {
                // Pumping for the closing time gives the popup every chance to go away, so finding
                // it open afterwards shows that the close was held back.
                popup->Close();
                Testing::PumpShell(Testing::PopupCloseMs);
            }
            popupOpenInDialog = popup && popup->IsOpen();
            Testing::TypeNameAndReturn(*dialog, QStringLiteral("rocket.jpg"));
            // A dialog that did not take its Return ends the test instead of hanging it.
            QTimer::singleShot(2000, dialog, &QDialog::reject);
        });
        // Has to run before Gallery_Click, whose dialog keeps control in its own event loop until
        // somebody answers it.
        user.start();
        ASSERT_TRUE(Settle(chooser->Gallery_Click()).IsCompletedSuccessfully());
        EXPECT_TRUE(dialogShown);
        EXPECT_TRUE(popupOpenInDialog);
        // In both cases the popup ends up closed once the dialog is done, after the pick or
        // because of the close asked for earlier.
        EXPECT_TRUE(Testing::PumpShellUntil([&] { return popup.isNull(); }));
        // The pipe is drained in both cases, but its content is checked just for the plain pick;
        // what the other case hands over is left open.
        const std::vector<IO::WFile> picked = Drain();
        if (!c.closeAskedMeanwhile) {
            ASSERT_EQ(picked.size(), 1u);
            EXPECT_EQ(Testing::ReadFile(picked[0].FileFullPath()), Testing::TestDataBytes("rocket.jpg"));
        }
    }
}

// Where the real gallery dialog starts: the picture folder, or the home folder
// while there is none yet; looking for a picture never creates the folder.
TEST_F(PhotoChooserTest, TheGalleryDialogStartsInThePictureFolderOrAtHome)
{
    const QString home = QDir(Testing::CurrentQuorbelHome()).filePath(QStringLiteral("user home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const QByteArray previousHome = qgetenv("HOME");
    // The guard also runs when an ASSERT leaves the test early, so the changed home does not reach
    // later tests.
    const auto restoreHome = qScopeGuard([&previousHome] { qputenv("HOME", previousHome); });
    qputenv("HOME", home.toLocal8Bit());
    // The first case depends on this. The second case creates the folder, so the order of the
    // cases is fixed.
    ASSERT_FALSE(QFileInfo(Library()).exists());
    const struct Case {
        const char* name;
        bool libraryExists;
        QString expected;
    } cases[] = {{"no picture folder yet", false, home}, {"a picture folder", true, Library()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.libraryExists) {
            ASSERT_TRUE(QDir().mkpath(Library()));
        }
        QString shownIn;
        QTimer user;
        user.setInterval(20);
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (QFileDialog* dialog = Testing::ShownFileDialog()) {
                user.stop();
                // The folder is read before the dialog is rejected, since rejecting it lets the
                // picker call below return.
                shownIn = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        user.start();
        // Blocks until the timer has rejected the dialog; a rejected dialog gives an empty list.
        EXPECT_TRUE(m_systemPicker(nullptr, false, {QStringLiteral(".png")}).isEmpty());
        // Canonical paths are compared so that a symbolic link in the home path does not make
        // equal folders look different.
        EXPECT_EQ(QFileInfo(shownIn).canonicalFilePath().toStdString(),
                  QFileInfo(c.expected).canonicalFilePath().toStdString());
        EXPECT_FALSE(shownIn.isEmpty());
        // In the first case the folder must still be absent after the dialog has run.
        EXPECT_EQ(QFileInfo(Library()).isDir(), c.libraryExists);
    }
}

TEST_F(PhotoChooserTest, CollagePicksStopAtTheLargestTemplate)
{
    const Testing::LaunchedApp launched;
    QStringList files;
    for (int i = 0; i < 3; ++i)
        files << Testing::WriteFile(Library() + QStringLiteral("/c%1.png").arg(i), Testing::MakePicture({200, 100}, "png"));
    ChoosePicControlNew::PickFiles = [&files](QWidget*, bool multi, const QStringList&) {
        EXPECT_TRUE(multi);
        return files;
    };
    const QByteArray before = Testing::FileHash(files[0]);
    const auto chooser = MakeChooser(true);
    // Three files are offered for two cells, so the third has to be dropped.
    chooser->maxCellCount = 2;
    ASSERT_TRUE(Settle(chooser->Gallery_Click()).IsCompletedSuccessfully());
    ASSERT_EQ(chooser->collageSource()->Count(), 2);
    // Each copy is rewritten at half the largest size for its aspect, as PNG.
    const QSize largest = QuorbelConst::ImageMaxSize(2.0, false);
    const QSize half(largest.width() / 2, largest.height() / 2);
    const CollageImageItem& first = chooser->collageSource()->At(0);
    EXPECT_EQ(QImage(first.File.FileFullPath()).size(), half);
    EXPECT_EQ(first.Canvas.size(), half);
    EXPECT_EQ(Testing::FileHash(files[0]), before);
    EXPECT_FALSE(chooser->collagesGrid->isHidden());
    // Collage picks stay in the chooser for further choices: nothing goes to the pipe and no close
    // is requested.
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(m_closes, 0);
}

TEST_F(PhotoChooserTest, RecentTilesReopenTheirPictureAsACopy)
{
    const Testing::LaunchedApp launched;
    // The origin is given here so that the reopened recent can show that it survives the way
    // through the store.
    IO::WFile stored(QStringLiteral("Temp/edited.png"), QStringLiteral("7,"));
    Testing::WriteFile(stored.FileFullPath(), Testing::MakePicture({120, 90}, "png"));
    const QString key = m_manager.GenerateRecentKey();
    ASSERT_TRUE(Settle(m_manager.CopyToCacheAsync(key, stored, CancellationToken::None())).IsCompletedSuccessfully());
    const QString library =
        Testing::WriteFile(Library() + QStringLiteral("/newest.jpg"), Testing::TestDataBytes("rocket.jpg"));

    const auto chooser = MakeChooser();
    // Four tiles in order: camera, background, the stored recent at 2 and the library picture at
    // 3. The taps below use these positions.
    ASSERT_TRUE(PumpUntil([&] { return chooser->RecentImageSources()->Count() == 4; }));
    EXPECT_EQ(chooser->RecentImageSources()->At(2).key, key);
    EXPECT_TRUE(chooser->RecentImageSources()->At(3).IsFile);

    ASSERT_TRUE(Settle(chooser->RecentGridView_ItemClick(2)).IsCompletedSuccessfully());
    std::vector<IO::WFile> picked = Drain();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].OriginSources, QStringLiteral("7,"));
    EXPECT_TRUE(ChoosePicFileManager::IsRecent(picked[0]));
    EXPECT_EQ(Testing::ReadFile(picked[0].FileFullPath()), Testing::ReadFile(stored.FileFullPath()));

    ASSERT_TRUE(Settle(chooser->RecentGridView_ItemClick(3)).IsCompletedSuccessfully());
    picked = Drain();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(Testing::FileHash(picked[0].FileFullPath()), Testing::FileHash(library));
    EXPECT_NE(picked[0].FileFullPath(), library);
    // One close for each of the two tiles tapped above.
    EXPECT_EQ(m_closes, 2);

    // Deleting the stored recent asks first; cancelling keeps it.
    for (const bool confirm : {false, true}) {
        // The task is not settled yet, because it waits for the answer to the question. The button
        // has to be clicked first, or settling would wait without end.
        auto asking = chooser->recentProject_RightTapped(2);
        auto* question = qobject_cast<ConfirmActionPopup*>(launched.Presenter().TopElement());
        ASSERT_TRUE(question);
        (confirm ? question->btnConfirm : question->btnCancel)->click();
        ASSERT_TRUE(Settle(asking).IsCompletedSuccessfully());
        // Cancelling comes first and leaves four tiles, so the same tile can be asked about again;
        // confirming leaves three.
        EXPECT_EQ(chooser->RecentImageSources()->Count(), confirm ? 3 : 4);
    }
    // The tile can vanish before the store has finished deleting, so the keys are polled.
    EXPECT_TRUE(PumpUntil([&] { return Settle(m_manager.GetAllKeysAsync()).Value().isEmpty(); }));
}

TEST_F(PhotoChooserTest, TheCameraTileHandsOverACopyOfThePhoto)
{
    const Testing::LaunchedApp launched;
    IO::WFile photo(QStringLiteral("Temp/camera.jpg"));
    Testing::WriteFile(photo.FileFullPath(), Testing::TestDataBytes("rocket.jpg"));
    // The test keeps its own reference to the camera in order to read the number of shots after
    // the chooser has used it.
    const auto camera = std::make_shared<FakeCamera>(photo);
    const auto chooser = MakeChooser();
    // Without a camera the tile does nothing.
    ASSERT_TRUE(Settle(chooser->RecentGridView_ItemClick(0)).IsCompletedSuccessfully());
    EXPECT_TRUE(Drain().empty());
    // Installed after the chooser was built, so the chooser has to look for a camera at the time
    // of the tap.
    ICameraPopup::Install(camera);
    ASSERT_TRUE(Settle(chooser->RecentGridView_ItemClick(0)).IsCompletedSuccessfully());
    ASSERT_TRUE(PumpUntil([&] { return m_pipe.Any(); }));
    const std::vector<IO::WFile> picked = Drain();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(camera->Shots, 1);
    EXPECT_NE(picked[0].FileFullPath(), photo.FileFullPath());
    EXPECT_EQ(Testing::FileHash(picked[0].FileFullPath()), Testing::FileHash(photo.FileFullPath()));
    EXPECT_EQ(m_closes, 1);
    // The grid must accept taps again once the photo is handed over.
    EXPECT_TRUE(chooser->RecentGridView->isEnabled());
}

TEST_F(PhotoChooserTest, AFolderOfFiveHundredPicturesShowsItsFirstScreenQuickly)
{
    const QString folder = Library() + QStringLiteral("/Many");
    const QByteArray photo = Testing::TestDataBytes("rocket.jpg");
    for (int i = 0; i < 500; ++i)
        Testing::WriteFile(folder + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')), photo);
    const auto chooser = MakeChooser();
    // A desktop popup of 480 x 720 shows 4 tiles a row, 6 rows.
    constexpr int firstScreen = 24;
    QElapsedTimer timer;
    // Started after the files are written and the chooser is built, so the figures cover listing
    // and thumbnails alone.
    timer.start();
    chooser->Folder_Click(folder);
    ASSERT_TRUE(PumpUntil([&] { return chooser->PageItems()->Count() >= firstScreen; }));
    const qint64 firstMs = timer.elapsed();
    // The longer limit is for the complete list of 500, which is measured but not held to a speed.
    ASSERT_TRUE(PumpUntil([&] { return chooser->PageItems()->Count() == 500; }, std::chrono::seconds(60)));
    const qint64 allMs = timer.elapsed();
    std::cout << "[ figure ] 500 pictures of 640 x 427: first " << firstScreen << " tiles in " << firstMs
              << " ms, all in " << allMs << " ms\n";
    RecordProperty("first_screen_ms", int(firstMs));
    RecordProperty("all_ms", int(allMs));
    // The one speed requirement: the first 24 tiles within two seconds of the tap.
    EXPECT_LT(firstMs, 2000);
}

} // namespace
} // namespace Quorbel::Controls
