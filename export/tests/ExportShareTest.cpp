/*
 * Presses the export popup's share, wallpaper and lock-screen buttons and checks what reaches the
 * outside. The fixture's opener records a share as a DataPackage in packages and answers with
 * desktopOpens, while the scripted runner records the desktop's tool calls without starting
 * anything. Shared files are compared with the source by pixels and with the clipboard, which has
 * to carry both the image and the file's URL. A test that asks for several shares or opens several
 * popups clears packages or waits for the old popup to go, so that one round cannot satisfy the
 * next.
 */
#include "export/tests/ExportTestSupport.h"

#include "controls/popups/ConfirmActionPopup.h"
#include "export/WatermarkGeometry.h"
#include "texts/AppResources.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

namespace Quorbel {
namespace {

using Testing::PumpShell;
using Testing::PumpShellUntil;
using ExportShareTest = Testing::ExportFixture;

// Gives a null image when the clipboard holds none, so a comparison with a loaded picture then
// fails instead of crashing.
QImage ClipboardImage()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_ARGB32)
                                    : QImage();
}

// QImage's own comparison treats images of different formats as different, so both sides are
// converted first. Two null images count as the same.
bool SamePixels(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

TEST_F(ExportShareTest, OtherAppsGetOneWatermarkedFileThroughOneSubscription)
{
    // Set before the popup opens, so that there is a name to draw beside the logo.
    signedInName = QStringLiteral("@tester");
    const IO::WFile source = WritePicture(Photo(400, 300), "a.png");
    const QByteArray before = Hash(source.FileFullPath());
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);

    Testing::Settle(popup->Other_Click(popup->OtherBtn));
    EXPECT_TRUE(popup->OtherBtn->isEnabled());
    ASSERT_EQ(packages.size(), 1u);
    const QString copy = IO::WFile(ExportControl::WatermarkedCopyName).FileFullPath();
    EXPECT_EQ(packages[0].ApplicationName, QStringLiteral("Quorbel"));
    EXPECT_EQ(packages[0].Title, QStringLiteral("Quorbel image sharing"));
    EXPECT_EQ(packages[0].Files, QStringList{copy});
    ASSERT_TRUE(popup->fileToUpload.has_value());
    EXPECT_EQ(popup->fileToUpload->FileFullPath(), copy);

    // The copy carries logo and name; the rest of the picture is the photo's.
    const QImage shared = Read(copy);
    const QImage photo = Photo(400, 300);
    ASSERT_EQ(shared.size(), photo.size());
    // The rectangles are fractional; toAlignedRect widens them to whole pixels, which QImage::copy
    // needs. The area compared after them is the upper left quarter, 200 by 150 of 400 by 300,
    // away from the mark.
    const auto place = WatermarkGeometry::Burnt(photo.size(), QSizeF(400, 120), 0.2);
    EXPECT_NE(shared.copy(place.Logo.toAlignedRect()), photo.copy(place.Logo.toAlignedRect()));
    EXPECT_NE(shared.copy(place.Name.toAlignedRect()), photo.copy(place.Name.toAlignedRect()));
    EXPECT_EQ(shared.copy(0, 0, 200, 150), photo.copy(0, 0, 200, 150));
    EXPECT_TRUE(SamePixels(ClipboardImage(), shared));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(copy)});

    // A second press: still one file in the package.
    Testing::Settle(popup->Other_Click(popup->OtherBtn));
    // Two presses make two packages of one file. A handler left over from the first press would
    // answer the second request too.
    ASSERT_EQ(packages.size(), 2u);
    EXPECT_EQ(packages[1].Files.size(), 1);
    EXPECT_EQ(Hash(source.FileFullPath()), before);

    // Closed, the popup no longer answers share requests.
    popup->Back_Click();
    ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    // Asks the share contract directly, since the popup's button is gone. With no handler left
    // there is nothing to share, and the opener is not called, so the count stays at two.
    EXPECT_EQ(Testing::Settle(Platform::ShareContract::ForCurrentView().ShowShareUIAsync()).Value(),
              Platform::ShareResult::NothingToShare);
    EXPECT_EQ(packages.size(), 2u);
}

TEST_F(ExportShareTest, WithoutTheWatermarkANewPngIsSharedNeverTheSource)
{
    for (const bool sticker : {false, true}) {
        SCOPED_TRACE(sticker ? "sticker" : "photo with the switch off");
        // The wait below ends as soon as packages is not empty, so the photo's round must not find
        // the package of an earlier one.
        packages.clear();
        const IO::WFile source = sticker ? WritePicture(Sticker(), "s.png", {}, true) : WritePicture(Photo(), "p.png");
        const QPointer<ExportControl> popup = Open(source);
        ASSERT_TRUE(popup);
        if (!sticker)
            popup->TxtWatermark->click();
        // The photo gets here by the click on the switch, the sticker without it.
        ASSERT_FALSE(popup->HasWatermark());
        popup->OtherBtn->click();
        ASSERT_TRUE(PumpShellUntil([&] { return !packages.empty(); }));
        ASSERT_EQ(packages[0].Files.size(), 1);
        const QString shared = packages[0].Files[0];
        EXPECT_TRUE(shared.endsWith(QStringLiteral(".png")));
        EXPECT_NE(shared, source.FileFullPath());
        EXPECT_TRUE(SamePixels(Read(shared), Read(source.FileFullPath())));
        EXPECT_TRUE(SamePixels(ClipboardImage(), Read(source.FileFullPath())));
        // The first test finds the marked copy in this field; a share without the mark leaves it
        // empty.
        EXPECT_FALSE(popup->fileToUpload.has_value());
        popup->Back_Click();
        PumpShellUntil([&] { return popup.isNull(); });
    }
}

TEST_F(ExportShareTest, WhereNoProgramTakesThePictureTheUserIsToldAndTheClipboardKeepsIt)
{
    const QPointer<ExportControl> popup = Open(WritePicture(Photo(), "a.png"));
    ASSERT_TRUE(popup);
    // The order matters. The refused share comes first and its box stays on the window, so a list
    // of still one message after the second round shows that the successful share added none.
    for (const bool programTakes : {false, true}) {
        SCOPED_TRACE(programTakes ? "a program takes it" : "no program takes it");
        desktopOpens = programTakes;
        packages.clear();
        popup->OtherBtn->click();
        // Needs both conditions: the button is enabled before the press as well, and the package
        // is recorded before the opener has given its answer.
        ASSERT_TRUE(PumpShellUntil([&] { return !packages.empty() && popup->OtherBtn->isEnabled(); }));
        const QString shared = packages[0].Files.value(0);
        EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile(shared)});
        EXPECT_TRUE(SamePixels(ClipboardImage(), Read(shared)));
        // Told once, by the failed share only.
        EXPECT_EQ(Messages(), QStringList{AppResources::share_picture_on_clipboard()});
    }
    popup->Back_Click();
}

TEST_F(ExportShareTest, TheDesktopGetsACopyOfItsOwnAndTheResultIsShown)
{
    const IO::WFile source = WritePicture(Photo(), "a.png");
    const QByteArray png = Hash(source.FileFullPath());
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);
    // Runs four attempts, wallpaper and lock screen with exit codes 0 and then 1. The copies are
    // named .jpg but must have the hash of this PNG, as the bytes are passed on without
    // converting.
    ExpectACopyPerDesktopAttempt(popup->WallpaperBtn, popup->LockScreenBtn, png);
    EXPECT_TRUE(popup);
    popup->Back_Click();
}

TEST_F(ExportShareTest, ADesktopThatCannotTakeThePictureIsToldPlainlyAndNothingIsCopied)
{
    // Replaces the GNOME desktop from SetUp but keeps the same runner, so a tool started by
    // mistake would show up in Runs.
    Platform::DesktopBackground::SetCurrent(
        std::make_shared<Platform::DesktopBackground>(runner, QStringLiteral("XFCE")));
    const QPointer<ExportControl> popup = Open(WritePicture(Photo(), "a.png"));
    ASSERT_TRUE(popup);
    // Taken once the popup has loaded, so files written while opening it do not count as copies.
    const QStringList before = QDir(IO::StorageFolders::LocalFolder().Path()).entryList(QDir::Files);
    popup->WallpaperBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->WallpaperBtn->isEnabled(); }));
    popup->LockScreenBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return popup->LockScreenBtn->isEnabled(); }));
    // Said rather than silent: a press that changes nothing would read as a fault.
    EXPECT_EQ(Messages(), (QStringList{AppResources::wallpaper_unsupported(), AppResources::lockscreen_unsupported()}));
    EXPECT_TRUE(runner->Runs.empty());
    EXPECT_EQ(QDir(IO::StorageFolders::LocalFolder().Path()).entryList(QDir::Files), before);
    popup->Back_Click();
}

} // namespace
} // namespace Quorbel
