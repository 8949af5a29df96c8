#include "shop/packages/PackFileWriter.h"
#include "shop/packages/PackageFormatException.h"
#include "shop/packages/PackageHead.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <optional>

namespace Quorbel::Shop {
namespace {

std::optional<HeaderInfo> ParseBytes(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return PackageHead::Parse(buffer);
}

// A head announcing the meta text's byte length, then the data.
QByteArray Package(const QByteArray& meta, const QByteArray& data)
{
    return QByteArray::number(meta.size()) + "\r\n" + meta + data;
}

TEST(PackageHead, ReadsTheWorkedExampleAtItsOffsets)
{
    const QByteArray file = "22\r\n0,10,a.png,10,5,b.json" + QByteArray("0123456789ABCDE");
    const auto header = ParseBytes(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->fileStartPos, 26);
    ASSERT_EQ(header->metaItems.size(), 2);
    EXPECT_EQ(header->metaItems[0].name, "a.png");
    EXPECT_EQ(header->metaItems[0].start, 0);
    EXPECT_EQ(header->metaItems[0].size, 10);
    EXPECT_EQ(header->metaItems[1].name, "b.json");
    EXPECT_EQ(header->metaItems[1].start, 10);
    EXPECT_EQ(header->metaItems[1].size, 5);
}

TEST(PackageHead, ReadsWholeMetaTextsThatTheShortenedReadingGotWrong)
{
    // A first start other than 0 keeps its digits; an empty start counts as 0;
    // names are UTF-8 and the meta size counts their bytes.
    const auto shifted = ParseBytes(Package("15,3,a,0,15,b", "bbbbbbbbbbbbbbbaaa"));
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->metaItems[0].start, 15);
    const auto empty = ParseBytes(Package(",2,x", "xx"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->metaItems[0].start, 0);
    const QByteArray meta = QStringLiteral("0,2,blüte/ä.png").toUtf8();
    const auto utf8 = ParseBytes(Package(meta, "zz"));
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8->metaItems[0].name, QStringLiteral("blüte/ä.png"));
    EXPECT_EQ(utf8->fileStartPos, QByteArray::number(meta.size()).size() + 2 + meta.size());
}

TEST(PackageHead, AnswersEveryBadHeadWithNoHeaderOrAClearError)
{
    struct Case {
        const char* what;
        QByteArray file;
        bool noHeader; // else a format error
    };
    const QList<Case> cases = {
        {"minus one", "-1\r\nwhatever", true},
        {"letters", "abc\r\n0,1,a", true},
        {"empty first line", "\r\n12,1,a", true},
        {"empty file", "", false},
        {"meta size 0", "0\r\n", false},
        {"meta size below -1", "-7\r\n0,1,a", false},
        {"field count not a multiple of 3", Package("0,1,a,", "a"), false},
        {"byte-order mark", "\xEF\xBB\xBF" + Package("0,1,a", "a"), false},
        {"LF only", "5\n0,1,a" + QByteArray("a"), false},
        {"meta text past the end", "50\r\n0,1,a", false},
        {"entry past the end", Package("0,5,a", "abc"), false},
        {"negative size", Package("0,-1,a", "a"), false},
        {"negative start", Package("-1,1,a", "a"), false},
        {"start beyond 32 bits", Package("2147483648,1,a", "a"), false},
        {"start plus size beyond 32 bits", Package("2147483647,10,a", "a"), false},
        {"size not a number", Package("0,x,a", "a"), false},
        {"caret in a name", Package("0,1,a^b", "a"), false},
        {"NUL in a name", Package(QByteArray("0,1,a\0b", 7), "a"), false},
        {"broken UTF-8", Package("0,1,\xC3", "a"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.noHeader) {
            EXPECT_FALSE(ParseBytes(c.file).has_value());
            continue;
        }
        try {
            ParseBytes(c.file);
            ADD_FAILURE() << "accepted";
        } catch (const PackageFormatException& error) {
            EXPECT_STRNE(error.what(), "");
        }
    }
    try {
        ParseBytes(Package("0,1,a,", "a"));
    } catch (const PackageFormatException& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()), PackageHead::FieldCountMessage);
    }
}

TEST(PackFileWriter, WritesWhatTheHeadReadsAndRefusesNamesItCannotStore)
{
    const QByteArray file = PackFileWriter::Write({{"a.png", "0123456789"}, {"b.json", "ABCDE"}});
    EXPECT_EQ(file, "22\r\n0,10,a.png,10,5,b.json0123456789ABCDE");
    EXPECT_EQ(PackFileWriter::Write({}), "-1\r\n");
    EXPECT_FALSE(ParseBytes(PackFileWriter::Write({})).has_value());
    for (const QString& name : {QString(), QStringLiteral("a,b"), QStringLiteral("a^b")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_THROW(PackFileWriter::Write({{name, "x"}}), PackageFormatException);
    }
}

} // namespace
} // namespace Quorbel::Shop
