/*
 * Saves pictures through the export popup and checks the file written, the messages told and that
 * the source keeps its bytes. Most tests set dialog->Answer first and then settle the task of
 * sd_Click, so the scripted dialog answers at once and the save has finished when the checks run.
 * One test puts the real SaveFileDialog in its place and has to click and pump instead, since that
 * dialog waits for input. The saved files are read back from disk, both as pixels and as the
 * origin record in their metadata.
 */
#include "export/tests/ExportTestSupport.h"

#include "import/chooser/OriginRecord.h"
#include "import/chooser/PictureMetadata.h"
#include "export/SaveFileDialog.h"
#include "import/tests/support/FileDialogInput.h"

#include <QImageReader>
#include <QPushButton>

#include <unistd.h>

namespace Quorbel {
namespace {

using Testing::Bytes;
using Testing::FilesIn;

using Testing::PumpShellUntil;
using ExportSaveTest = Testing::ExportFixture;

// A smooth photo, which JPEG keeps within a few levels.
QImage Smooth()
{
    // Colours run from (60, 80, 120) to (179, 159, 120) and change by one level per pixel. The
    // fixture's Photo() wraps at 256 instead, with red falling from 252 at x = 36 to 3 at x = 37,
    // and such edges would blur in a JPEG.
    QImage image(120, 80, QImage::Format_ARGB32);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            image.setPixel(x, y, qRgb(60 + x, 80 + y, 120));
    return image;
}

// Averages the absolute difference in grey level over the area, which must not be empty and must
// lie inside both images.
double MeanDifference(const QImage& a, const QImage& b, const QRect& area)
{
    double sum = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (area.width() * area.height());
}

TEST_F(ExportSaveTest, APhotoSavedAsJpegCarriesItsOriginAndTheSourceStaysAsItWas)
{
    const IO::WFile source = WritePicture(Smooth(), "a.png", QStringLiteral("p1,p2,"));
    const QByteArray before = Hash(source.FileFullPath());
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);
    // The fixture's clock stands at 31 December 2016, 18:05:09. The suggested name puts the day
    // before the month, so it reads 2016-31-12 and then the time.
    const QString target = QDir(Pictures()).filePath(QStringLiteral("2016-31-12-18-05-09.jpeg"));
    QDir().mkpath(Pictures());
    dialog->Answer = PickedSaveFile{target, QStringLiteral(".jpeg")};

    Testing::Settle(popup->sd_Click());
    EXPECT_EQ(dialog->StartFolder, Pictures());
    EXPECT_EQ(dialog->Types, DeviceSave::FileTypes(false));
    EXPECT_EQ(dialog->SuggestedName, QStringLiteral("2016-31-12-18-05-09"));
    ASSERT_TRUE(QFileInfo::exists(target));
    const QByteArray saved = Bytes(target);
    EXPECT_EQ(QImageReader(target).format(), "jpeg");
    EXPECT_EQ(QImageReader(target).size(), QSize(120, 80));
    // The chooser reads the origin back from the saved file.
    const auto record = Controls::OriginRecord::FromDateTimeOriginal(
        Controls::PictureMetadata::ReadDateTimeOriginal(saved).value_or(QString()));
    // Stops the test here if there is no record, because the next lines dereference it.
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->OriginSources, QStringLiteral("p1,p2,"));
    EXPECT_FALSE(record->IsSticker);
    // The saved file has no watermark although the switch is on: the logo's
    // corner keeps the photo's colours (JPEG rounding aside).
    const QRect logoCorner(94, 68, 24, 7);
    // The corner covers x 94 to 117 and y 68 to 74, 168 pixels in all. A logo drawn there would
    // move the average well beyond the few levels that JPEG costs.
    EXPECT_LT(MeanDifference(Read(target), Smooth(), logoCorner), 4);
    EXPECT_EQ(Hash(source.FileFullPath()), before);
    // Saving must not make the popup go over to the saved file; it still works on the source.
    EXPECT_EQ(popup->SourceImageFile.FilePath(), source.FilePath());
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Saved")}) << Messages().join("|").toStdString();
    popup->Back_Click();
}

// The program's own dialog as a user meets it: a name typed and Return.
TEST_F(ExportSaveTest, TheShippedSaveDialogWritesTheTypedNameAsJpegWithItsOriginAndThePopupStays)
{
    ExportControl::Services().SaveDialog = std::make_shared<SaveFileDialog>();
    const IO::WFile source = WritePicture(Smooth(), "a.png", QStringLiteral("p1,p2,"));
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);

    // The handler cannot be settled as in the other tests: it waits for the dialog, which the test
    // itself has to answer further down.
    popup->SaveBtn->click();
    QPointer<QFileDialog> shown;
    ASSERT_TRUE(PumpShellUntil([&] { return (shown = Testing::ShownFileDialog()); }));
    EXPECT_EQ(shown->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(QDir(shown->directory()).absolutePath(), QDir(Pictures()).absolutePath());
    // The name is typed without an extension, so the ".jpeg" in the expected path has to come from
    // the save.
    ASSERT_TRUE(Testing::TypeNameAndReturn(*shown, QStringLiteral("typed")));
    const QString target = QDir(Pictures()).filePath(QStringLiteral("typed.jpeg"));
    // Waits for the message rather than for the file, whose mere existence would not show that it
    // is complete.
    ASSERT_TRUE(PumpShellUntil([&] { return Messages().contains(QStringLiteral("Saved")); }))
        << Messages().join("|").toStdString();

    EXPECT_EQ(QImageReader(target).format(), "jpeg");
    EXPECT_EQ(QImageReader(target).size(), QSize(120, 80));
    const auto record = Controls::OriginRecord::FromDateTimeOriginal(
        Controls::PictureMetadata::ReadDateTimeOriginal(Bytes(target)).value_or(QString()));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->OriginSources, QStringLiteral("p1,p2,"));
    // Return was the dialog's: the popup behind it is still open, and the
    // dialog is gone once its answer has been read.
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(PumpShellUntil([&] { return shown.isNull(); }));
    popup->Back_Click();
}

TEST_F(ExportSaveTest, AStickerIsOfferedAsPngFirstAndKeepsItsTransparency)
{
    const IO::WFile source = WritePicture(Sticker(), "s.png", QStringLiteral("x"), true);
    const QByteArray before = Hash(source.FileFullPath());
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);
    QDir().mkpath(Pictures());
    const QString png = QDir(Pictures()).filePath(QStringLiteral("sticker.png"));
    dialog->Answer = PickedSaveFile{png, QStringLiteral(".png")};
    Testing::Settle(popup->sd_Click());
    EXPECT_EQ(dialog->Types.front().Extension, QStringLiteral(".png"));
    // The sticker is opaque for x 10 to 49 and y 10 to 29. So (2, 2) lies in its transparent
    // margin and (20, 20) in the coloured part.
    EXPECT_EQ(Read(png).pixel(2, 2), qRgba(0, 0, 0, 0));
    EXPECT_EQ(Read(png).pixel(20, 20), qRgba(250, 200, 0, 255));

    // As JPEG by the user's choice: the file is a JPEG over white with the
    // sticker's record; the sticker itself is still the transparent PNG.
    const QString jpeg = QDir(Pictures()).filePath(QStringLiteral("sticker"));
    // This path has no extension while the one above had ".png". The save adds the picked type's
    // extension here, giving sticker.jpeg, and did not double it there.
    dialog->Answer = PickedSaveFile{jpeg, QStringLiteral(".jpeg")};
    Testing::Settle(popup->sd_Click());
    const QString saved = jpeg + QStringLiteral(".jpeg");
    EXPECT_EQ(QImageReader(saved).format(), "jpeg");
    // JPEG has no alpha. The margin is transparent black, so dropping the alpha alone would give
    // red 0; laid over white it is 255, less a little for the compression.
    EXPECT_GE(qRed(Read(saved).pixel(2, 2)), 245);
    EXPECT_EQ(Controls::PictureMetadata::ReadDateTimeOriginal(Bytes(saved)), QStringLiteral("x\nsticker"));
    EXPECT_EQ(Hash(source.FileFullPath()), before);
    EXPECT_EQ(QImageReader(source.FileFullPath()).format(), "png");
    popup->Back_Click();
}

TEST_F(ExportSaveTest, CancellingWritesNothingAndTellsNothing)
{
    const QPointer<ExportControl> popup = Open(WritePicture(Photo(), "a.png"));
    ASSERT_TRUE(popup);
    QDir().mkpath(Pictures());
    // An empty answer is how the dialog reports that the user cancelled.
    dialog->Answer.reset();
    Testing::Settle(popup->sd_Click());
    // Shows that the dialog was really asked; a click that did nothing would pass the checks below
    // as well.
    EXPECT_EQ(dialog->Calls, 1);
    EXPECT_TRUE(FilesIn(Pictures()).isEmpty());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(popup);
    popup->Back_Click();
}

TEST_F(ExportSaveTest, AFailedSaveLeavesTheOldFileTellsWhyAndThePopupGoesOn)
{
    QDir().mkpath(Pictures());
    const QString target = QDir(Pictures()).filePath(QStringLiteral("kept.png"));
    {
        // The block closes the file, and so flushes it, before the save looks at it. The damaged
        // picture below is written the same way.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the user's earlier file");
    }
    // A picture that stopped decoding after the popup showed it.
    const IO::WFile source = WritePicture(Photo(), "a.png");
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);
    {
        QFile damaged(source.FileFullPath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("no longer a picture");
    }
    dialog->Answer = PickedSaveFile{target, QStringLiteral(".png")};
    Testing::Settle(popup->sd_Click());
    // The old bytes must survive, so the target may not be truncated before the new picture is
    // ready.
    EXPECT_EQ(Bytes(target), QByteArrayLiteral("the user's earlier file"));
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_EQ(FilesIn(Pictures()), QStringList{QStringLiteral("kept.png")});
    popup->Back_Click();
}

TEST_F(ExportSaveTest, AFolderThatTakesNoFilesFailsWithAMessageAndTheNextSaveWorks)
{
    const QPointer<ExportControl> popup = Open(WritePicture(Photo(), "a.png"));
    ASSERT_TRUE(popup);
    QDir().mkpath(Pictures());
    const QString readOnly = QDir(Pictures()).filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // Read and execute without write: the folder can be listed and entered, but no file can be
    // created in it.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    // Permissions do not stop root, so a folder that is a plain file stands
    // in for the read-only one there.
    const bool root = geteuid() == 0;
    QString blockedFolder = readOnly;
    if (root) {
        blockedFolder = QDir(Pictures()).filePath(QStringLiteral("file-not-folder"));
        QFile plain(blockedFolder);
        // Opening creates an empty file, and a path below a plain file cannot be created, not even
        // by root.
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    dialog->Answer = PickedSaveFile{QDir(blockedFolder).filePath(QStringLiteral("out.jpeg")), QStringLiteral(".jpeg")};
    Testing::Settle(popup->sd_Click());
    const QStringList told = Messages();
    ASSERT_EQ(told.size(), 1);
    // Compares the beginning alone, because the reason after the colon differs between a folder
    // without write permission and a plain file.
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("Could not save out.jpeg: "))) << told[0].toStdString();
    EXPECT_TRUE(FilesIn(readOnly).isEmpty());
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(popup);
    const QString fine = QDir(Pictures()).filePath(QStringLiteral("fine.jpeg"));
    dialog->Answer = PickedSaveFile{fine, QStringLiteral(".jpeg")};
    Testing::Settle(popup->sd_Click());
    EXPECT_TRUE(QFileInfo::exists(fine));
    // Looks for "Saved" among the messages instead of comparing the whole list, as the box of the
    // failed save may still be on the window.
    EXPECT_TRUE(Messages().contains(QStringLiteral("Saved")));
    popup->Back_Click();
}

} // namespace
} // namespace Quorbel
