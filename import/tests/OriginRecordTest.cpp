/*
 * Checks the small text record that carries a picture's origin list and its sticker or photo kind,
 * first as stored bytes in several encodings, then inside a JPEG's date-taken field. Bytes are
 * decoded to text before the record is parsed, and a field that holds an ordinary date or other
 * words must give no record.
 */
#include "import/chooser/OriginRecord.h"
#include "import/chooser/PictureMetadata.h"
#include "import/tests/support/PictureFiles.h"

#include <QImage>
#include <QStringEncoder>

#include <gtest/gtest.h>

namespace Quorbel::Controls {
namespace {

TEST(OriginRecordTest, RoundTripsAsUtf8AndReadsUtf16WithItsMark)
{
    const OriginRecord sticker{QStringLiteral("114,207,"), true};
    const QByteArray stored = sticker.ToBytes();
    // The stored form is the origin list with its trailing comma, a line break and the kind word,
    // with no byte order mark.
    EXPECT_EQ(stored, QByteArray("114,207,\nsticker"));

    // An encoder writes its mark at the start of its stream, so a fresh one serves for each byte
    // order.
    QStringEncoder little(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder big(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    // The ü takes two bytes in UTF-8 and differs between the encodings, so a wrong decoder cannot
    // pass unnoticed.
    const QString photoText = QStringLiteral("9,ü,\nphoto");
    const QByteArray utf16le = little.encode(photoText);
    ASSERT_TRUE(utf16le.startsWith("\xFF\xFE"));
    struct Case {
        QByteArray bytes;
        QString origin;
        bool isSticker;
    } const cases[] = {
        {stored, QStringLiteral("114,207,"), true},
        {utf16le, QStringLiteral("9,ü,"), false},
        {big.encode(photoText), QStringLiteral("9,ü,"), false},
        {QByteArray("\xEF\xBB\xBF") + photoText.toUtf8(), QStringLiteral("9,ü,"), false},
        {QByteArray("\nphoto"), QString(), false},
    };
    for (const Case& c : cases) {
        const std::optional<OriginRecord> read = OriginRecord::FromText(OriginRecord::DecodeStored(c.bytes));
        ASSERT_TRUE(read) << c.bytes.toHex().constData();
        EXPECT_EQ(read->OriginSources, c.origin);
        EXPECT_EQ(read->IsSticker, c.isSticker);
    }
    // An origin list without the line break and kind word is no record, while an empty list before
    // them is one, as the last case above shows.
    EXPECT_FALSE(OriginRecord::FromText(QStringLiteral("12,")));
}

TEST(OriginRecordTest, DateTakenFieldOfAPickedJpeg)
{
    const QByteArray rocket = Testing::TestDataBytes(QStringLiteral("rocket.jpg"));
    // A JPEG without the field and bytes that are no picture both answer with no value.
    EXPECT_FALSE(PictureMetadata::ReadDateTimeOriginal(rocket));
    EXPECT_FALSE(PictureMetadata::ReadDateTimeOriginal(QByteArray("not a picture")));

    struct Case {
        QString field;
        bool isRecord;
        QString origin;
        bool isSticker;
    } const cases[] = {
        {QStringLiteral("2016:05:01 10:20:30"), false, {}, false},
        {QStringLiteral("31,42,\nsticker"), true, QStringLiteral("31,42,"), true},
        {QStringLiteral("\nphoto"), true, QString(), false},
        {QStringLiteral("a camera's own words"), false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        const QByteArray tagged = PictureMetadata::WithDateTimeOriginal(rocket, c.field);
        // The pixels stay as they were.
        EXPECT_EQ(QImage::fromData(tagged).size(), QSize(640, 427));
        const std::optional<QString> field = PictureMetadata::ReadDateTimeOriginal(tagged);
        ASSERT_TRUE(field);
        EXPECT_EQ(*field, c.field);
        const std::optional<OriginRecord> record = OriginRecord::FromDateTimeOriginal(*field);
        // This has to stop the test on a mismatch, or the block below would skip its checks in
        // silence.
        ASSERT_EQ(record.has_value(), c.isRecord);
        if (record) {
            EXPECT_EQ(record->OriginSources, c.origin);
            EXPECT_EQ(record->IsSticker, c.isSticker);
        }
    }
    EXPECT_EQ(PictureMetadata::ReadOrientation(PictureMetadata::WithOrientation(rocket, 6)), 6);
    // The untouched picture has no orientation, so the 6 read above came from the written tag.
    EXPECT_FALSE(PictureMetadata::ReadOrientation(rocket));
}

} // namespace
} // namespace Quorbel::Controls
