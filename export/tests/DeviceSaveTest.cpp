/*
 * Checks how a picture is saved to the device, from the name and type offered in the dialog
 * through the encoded bytes to the file on disk. Encoded pictures are decoded again with Qt, and
 * the origin record is read back with the chooser's own classes, so writer and reader are held to
 * the same format. The write tests use real files in a temporary folder and change the
 * process-wide umask and the language.
 */
#include "export/DeviceSave.h"

#include "import/chooser/OriginRecord.h"
#include "import/chooser/PictureMetadata.h"
#include "platform/desktop/FileModes.h"
#include "shell/tests/window/LanguageScope.h"
#include "texts/AppResources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstring>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The left four columns are opaque and the right four have alpha 0 over black channels, so an
// encoder that merely dropped the alpha would turn the right half black. The tests sample x = 1
// and x = 6, one on each side of the edge at x = 4.
QImage HalfTransparent()
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgba(200, 40, 10, 255));
    return image;
}

// Converting to ARGB32 gives the tests an alpha value to compare even for formats that store none.
QImage Decoded(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// Without a file name to go by, the reader detects the format from the bytes themselves, so this
// tells what was really encoded and not what was asked for.
QByteArray Format(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).format();
}

TEST(DeviceSaveTest, TheDialogOffersThePictureKindFirstAndSuggestsDayBeforeMonth)
{
    const std::vector<SaveFileType> photo{{"JPEG", ".jpeg"}, {"PNG", ".png"}, {"BMP", ".bmp"}};
    const std::vector<SaveFileType> sticker{{"PNG", ".png"}, {"JPEG", ".jpeg"}, {"BMP", ".bmp"}};
    EXPECT_EQ(DeviceSave::FileTypes(false), photo);
    EXPECT_EQ(DeviceSave::FileTypes(true), sticker);
    // 31 cannot be a month, so this date proves the order year, day, month; the one below shows
    // single digits padded to two.
    EXPECT_EQ(DeviceSave::SuggestedFileName(QDateTime(QDate(2016, 12, 31), QTime(18, 5, 9))),
              QStringLiteral("2016-31-12-18-05-09"));
    EXPECT_EQ(DeviceSave::SuggestedFileName(QDateTime(QDate(2024, 3, 4), QTime(7, 0, 0))),
              QStringLiteral("2024-04-03-07-00-00"));
}

// The ending is matched without regard to case, and the path keeps the user's spelling: "/p/a.JPG"
// stays as it is while its type becomes ".jpeg". A missing or foreign ending gets the chosen one
// appended, not swapped in, so "/p/a.gif" with ".png" becomes "/p/a.gif.png".
TEST(DeviceSaveTest, ThePickedNameDecidesTheTypeUnlessItHasNoneOfThem)
{
    struct Case {
        const char* picked;
        const char* chosen;
        const char* path;
        const char* type;
    } const cases[] = {
        {"/p/a.jpeg", ".png", "/p/a.jpeg", ".jpeg"}, {"/p/a.JPG", ".png", "/p/a.JPG", ".jpeg"},
        {"/p/a.png", ".jpeg", "/p/a.png", ".png"},   {"/p/a.Bmp", ".jpeg", "/p/a.Bmp", ".bmp"},
        {"/p/a", ".jpeg", "/p/a.jpeg", ".jpeg"},     {"/p/a.gif", ".png", "/p/a.gif.png", ".png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        const auto target = DeviceSave::ResolveTarget(QString::fromLatin1(c.picked), QString::fromLatin1(c.chosen));
        EXPECT_EQ(target.Path, QString::fromLatin1(c.path));
        EXPECT_EQ(target.Extension, QString::fromLatin1(c.type));
    }
}

// The record is the sources, a line break, then "sticker" or "photo". A file whose sources are
// null gets no record at all, even when it is a sticker, as the last case shows.
TEST(DeviceSaveTest, AJpegCarriesTheOriginRecordThatTheChooserReadsBack)
{
    struct Case {
        const char* name;
        QString originSources;
        bool isSticker;
        QString record;
        std::optional<Controls::OriginRecord> readBack;
    };
    const Case cases[] = {
        {"sticker with sources", QStringLiteral("x"), true, QStringLiteral("x\nsticker"),
         Controls::OriginRecord{QStringLiteral("x"), true}},
        {"photo with sources", QStringLiteral("p1,p2,"), false, QStringLiteral("p1,p2,\nphoto"),
         Controls::OriginRecord{QStringLiteral("p1,p2,"), false}},
        {"photo, empty sources", QString(QLatin1String("")), false, QStringLiteral("\nphoto"),
         Controls::OriginRecord{QString(), false}},
        {"no sources", QString(), true, QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IO::WFile source(QStringLiteral("Temp/a.png"), c.originSources);
        source.IsSticker = c.isSticker;
        const QString record = DeviceSave::OriginRecordText(source);
        EXPECT_EQ(record, c.record);
        const QByteArray jpeg = DeviceSave::Encode(HalfTransparent(), QStringLiteral(".jpeg"), record);
        EXPECT_EQ(Format(jpeg), "jpeg");
        // The tag is expected in every JPEG here. Without a record its text is empty, and parsing
        // that text gives no origin record.
        const std::optional<QString> stored = Controls::PictureMetadata::ReadDateTimeOriginal(jpeg);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, c.record);
        const auto read = Controls::OriginRecord::FromDateTimeOriginal(*stored);
        ASSERT_EQ(read.has_value(), c.readBack.has_value());
        if (read) {
            EXPECT_EQ(read->OriginSources.isEmpty(), c.readBack->OriginSources.isEmpty());
            if (!c.readBack->OriginSources.isEmpty()) {
                EXPECT_EQ(read->OriginSources, c.readBack->OriginSources);
            }
            EXPECT_EQ(read->IsSticker, c.readBack->IsSticker);
        }
    }
}

TEST(DeviceSaveTest, PngKeepsTransparencyAndTheOtherFormatsLieOverWhite)
{
    const QImage picture = HalfTransparent();
    const QByteArray png = DeviceSave::Encode(picture, QStringLiteral(".png"), QStringLiteral("x\nsticker"));
    EXPECT_EQ(Format(png), "png");
    // A record was passed in, but a PNG carries none that the chooser could read back.
    EXPECT_FALSE(Controls::PictureMetadata::ReadDateTimeOriginal(png).has_value());
    EXPECT_EQ(Decoded(png).pixel(6, 3), qRgba(0, 0, 0, 0));
    EXPECT_EQ(Decoded(png).pixel(1, 3), qRgba(200, 40, 10, 255));

    for (const char* type : {".jpeg", ".bmp"}) {
        SCOPED_TRACE(type);
        // Neither format is expected to keep alpha, so the picture has to be laid over white
        // before encoding. The checks below accept 245 and up instead of exactly 255 because JPEG
        // is lossy.
        const QByteArray bytes = DeviceSave::Encode(picture, QString::fromLatin1(type), QString());
        const QImage back = Decoded(bytes);
        // Stops here if decoding failed, since the pixel reads below need a picture of the full
        // size.
        ASSERT_EQ(back.size(), picture.size());
        // The transparent half is white, not the black of its colour channels.
        EXPECT_GE(qRed(back.pixel(6, 3)), 245);
        EXPECT_GE(qGreen(back.pixel(6, 3)), 245);
        EXPECT_GE(qBlue(back.pixel(6, 3)), 245);
        EXPECT_EQ(qAlpha(back.pixel(6, 3)), 255);
    }
    EXPECT_EQ(Format(DeviceSave::Encode(picture, QStringLiteral(".bmp"), QString())), "bmp");
    // A null image is an error for the caller to handle, not an empty result that could be written
    // over a good file.
    EXPECT_THROW(DeviceSave::Encode(QImage(), QStringLiteral(".png"), QString()), std::runtime_error);
}

TEST(DeviceSaveTest, AWriteReplacesTheWholeFileOrLeavesItAsItWas)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("out.png"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'o'));
    }
    // The old file holds 4096 bytes and the new one 3, so any tail left from the old content would
    // show in the comparison below.
    DeviceSave::WriteFile(path, QByteArrayLiteral("new"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArrayLiteral("new"));
    written.close();

    // A folder that cannot take the file: the message names it in the
    // user's language and nothing is left behind.
    const QString blocked = QDir(folder.path()).filePath(QStringLiteral("out.png/inside.png"));
    const struct {
        const char* culture;
        const char* said;
    } cases[] = {
        {"en", "Could not save inside.png: "},
        {"de", "inside.png konnte nicht gespeichert werden: "},
    };
    const Testing::LanguageScope language;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture);
        AppResources::SetCulture(QString::fromLatin1(c.culture));
        try {
            // The parent of this path is the regular file out.png, so creating the file fails
            // whatever the permissions are, even for root.
            DeviceSave::WriteFile(blocked, QByteArrayLiteral("x"));
            ADD_FAILURE() << "the write should fail";
        } catch (const std::runtime_error& e) {
            const QString said = QString::fromUtf8(e.what());
            EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.said))) << said.toStdString();
            // Being longer than the expected start proves that a reason follows the colon, without
            // tying the test to the system's wording.
            EXPECT_GT(said.size(), qsizetype(std::strlen(c.said))) << "the system's reason is missing";
        }
    }
    // Only the first file may remain: a temporary file left by either failed write would appear in
    // this list.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"out.png"});
}

// The program runs with the umask 077; a picture saved for the user is
// readable as the user's own umask asks, and one saved over keeps its mode.
TEST(DeviceSaveTest, ASavedPictureTakesTheUsersUmaskNotTheProgramsOwn)
{
    // This mask plays the user's own and must be set before the program's private one replaces it.
    // The previous mask is kept and put back after the writes, because the umask belongs to the
    // whole process.
    const mode_t callers = ::umask(022);
    Platform::FileModes::MakeCreationsPrivate();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fresh = folder.filePath(QStringLiteral("fresh.png"));
    const QString kept = folder.filePath(QStringLiteral("kept.png"));
    {
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // Mode 0600 differs from the 0644 a new file gets, so the last check can tell a kept mode
        // from a fresh one.
        ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    DeviceSave::WriteFile(fresh, QByteArrayLiteral("new"));
    DeviceSave::WriteFile(kept, QByteArrayLiteral("new"));
    ::umask(callers);
    const auto mode = [](const QString& path) {
        struct stat info {};
        // A file that cannot be examined yields 0, which matches neither expected mode.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
    };
    // 0666 without the bits of 022 is 0644; under the program's mask of 077 it would be 0600.
    EXPECT_EQ(mode(fresh), 0644u);
    EXPECT_EQ(mode(kept), 0600u);
}

TEST(DeviceSaveTest, TheSavedMessageIsTheFirstWord)
{
    EXPECT_EQ(DeviceSave::SavedMessage(), QStringLiteral("Saved"));
}

} // namespace
} // namespace Quorbel
