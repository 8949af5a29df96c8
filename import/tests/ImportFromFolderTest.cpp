/*
 * Drives the folder page inside a popup frame: pictures are written to disk, the page is opened by
 * navigation with a folder path and a pipe name, and its handlers are called directly in place of
 * mouse input. Listing and closing finish in the event loop, so the tests pump until an item count
 * or a vanished frame shows the result. A picked picture comes back through the pipe, and the life
 * of the frame tells whether the page closed.
 */
#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "import/folders/ImportFromFolder.h"
#include "import/tests/support/PictureFiles.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>

#include "shell/widgets/GoToTopButton.h"

#include <gtest/gtest.h>

namespace Quorbel::Import {
namespace {

using Testing::PumpShellUntil;
using Testing::Settle;

TEST(ImportFromFolderTest, ListsTheFolderAndHandsBackACopyOfTheTappedPicture)
{
    const Testing::LaunchedApp launched;
    Controls::InstallPhotoChooser();
    const QString folder = IO::StorageFolders::PicturesLibrary().Path() + QStringLiteral("/Trip");
    const QString photo = Testing::WriteFile(folder + QStringLiteral("/A.JPG"), Testing::TestDataBytes("rocket.jpg"));
    Testing::WriteFile(folder + QStringLiteral("/b.heic"), QByteArray("not listed"));
    Testing::WriteFile(folder + QStringLiteral("/c.png"), QByteArray());
    const QByteArray hash = Testing::FileHash(photo);
    const IO::Pipe<IO::WFile> pipe(QStringLiteral("folder import test pipe"));

    // The QPointer turns null once the frame is destroyed, which is how the end of this test sees
    // the page close.
    const QPointer<PopupFrame> frame = PopupFrame::CreatePopFrame();
    ASSERT_TRUE(frame->Navigate(QString::fromLatin1(ImportFromFolder::PageType),
                                QVariantMap{{QStringLiteral("FolderPath"), folder},
                                            {QStringLiteral("DesinationPipe"), pipe.Name()}}));
    auto* page = qobject_cast<ImportFromFolder*>(frame->Content());
    ASSERT_TRUE(page);
    // Two of the three files count: A.JPG in spite of its upper-case extension, and c.png although
    // it is empty. The .heic file is left out.
    ASSERT_TRUE(PumpShellUntil([&] { return page->ImageFiles()->Count() == 2; }));
    EXPECT_EQ(page->FolderName(), QStringLiteral("Trip"));
    EXPECT_TRUE(page->ImageFiles()->At(0).FilePath.endsWith("/A.JPG"));
    EXPECT_FALSE(page->ImageFiles()->At(0).Image.isNull());
    EXPECT_TRUE(page->ImageFiles()->At(1).Image.isNull());

    // An empty file: nothing handed back, the page stays usable.
    ASSERT_TRUE(Settle(page->GridView1_ItemClick(1)).IsCompletedSuccessfully());
    EXPECT_FALSE(pipe.Any());
    EXPECT_TRUE(page->GridView1->isEnabled());
    EXPECT_TRUE(frame);

    ASSERT_TRUE(Settle(page->GridView1_ItemClick(0)).IsCompletedSuccessfully());
    ASSERT_TRUE(pipe.Any());
    // Reading takes the value out of the pipe, so the check that follows also proves that one tap
    // wrote exactly one picture.
    const IO::WFile copy = pipe.Read();
    EXPECT_FALSE(pipe.Any());
    EXPECT_FALSE(copy.Tag.has_value());
    EXPECT_TRUE(copy.OriginSources.isEmpty());
    EXPECT_EQ(Testing::FileHash(copy.FileFullPath()), hash);
    EXPECT_NE(QFileInfo(copy.FileFullPath()).canonicalFilePath(), QFileInfo(photo).canonicalFilePath());
    EXPECT_TRUE(PumpShellUntil([&] { return frame.isNull(); }));

    // Above zero the sides fit n columns with n + 1 gaps of 4: 300 gives (300 - 16) / 3, 480 gives
    // (480 - 20) / 4 = 115 and 700 gives (700 - 24) / 5 = 135.2. A width of 0, before any layout,
    // falls back to 280.
    const std::pair<double, double> sizes[] = {{0, 280}, {300, 284.0 / 3}, {480, 115}, {700, 135.2}, {900, 145.33333333333334}, {1200, 166.85714285714286}};
    for (const auto& [width, side] : sizes)
        EXPECT_DOUBLE_EQ(ImportFromFolder::ItemSizeFor(width), side) << width;
}

TEST(ImportFromFolderTest, GoToTopFollowsScrollingAndOnlyAnOutsideTapCloses)
{
    const Testing::LaunchedApp launched;
    ImportFromFolder::RegisterPageType();
    const QString folder = IO::StorageFolders::PicturesLibrary().Path() + QStringLiteral("/Many");
    for (int i = 0; i < 60; ++i)
        Testing::WriteFile(folder + QStringLiteral("/p%1.png").arg(i, 2, 10, QLatin1Char('0')),
                           Testing::MakePicture(QSize(16, 16), "png"));

    const QPointer<PopupFrame> frame = PopupFrame::CreatePopFrame();
    ASSERT_TRUE(frame->Navigate(QString::fromLatin1(ImportFromFolder::PageType),
                                QVariantMap{{QStringLiteral("FolderPath"), folder},
                                            {QStringLiteral("DesinationPipe"), QStringLiteral("unused pipe")}}));
    auto* page = qobject_cast<ImportFromFolder*>(frame->Content());
    ASSERT_TRUE(page);
    // A small window makes the 60 tiles overflow; without a scroll range the steps below would
    // have nothing to move.
    page->window()->resize(360, 400);
    ASSERT_TRUE(PumpShellUntil([&] { return page->ImageFiles()->Count() == 60; }, Testing::BusyMachineMs));
    QScrollBar* bar = page->GridView1->verticalScrollBar();
    ASSERT_TRUE(PumpShellUntil([&] { return bar->maximum() > 0; }, Testing::BusyMachineMs));

    // Scrolling down keeps the button hidden; scrolling back up shows it.
    bar->setValue(bar->maximum());
    EXPECT_FALSE(page->BtnBorder->isVisibleTo(page));
    // Coming from the maximum, half the range is a move upwards, and the direction is what shows
    // the button, not the position.
    bar->setValue(bar->maximum() / 2);
    EXPECT_TRUE(page->BtnBorder->isVisibleTo(page));
    page->BtnBorder->BtnTop_Click();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(page->BtnBorder->isVisibleTo(page));

    // A tap on the panel stays; a tap beside it closes the page.
    page->LayoutRoot_Tapped(page->mainPanel->mapTo(page, QPoint(5, 5)));
    EXPECT_TRUE(frame);
    page->LayoutRoot_Tapped(QPoint(-1, -1));
    EXPECT_TRUE(PumpShellUntil([&] { return frame.isNull(); }));
}

} // namespace
} // namespace Quorbel::Import
