#include "foundation/helpers/Ext.h"
#include "foundation/helpers/FormatException.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Quorbel;
using namespace std::chrono_literals;

namespace {

using Components = QMap<QString, QString>;

const QDateTime Now(QDate(2024, 3, 20), QTime(12, 0, 0), Qt::UTC);

} // namespace

TEST(ExtQuery, GetComponentsOfStrings)
{
    const struct {
        QString query;
        Components expected;
    } cases[] = {
        // A single pair, empty pieces and "=" inside a value read as a link means them; the design lost them.
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"a=1", {{"a", "1"}}},
        {"a=1&", {{"a", "1"}}},
        {"&a=1&&b=", {{"a", "1"}, {"b", ""}}},
        {"", {}},
        {"token=ab==&x=%20y", {{"token", "ab=="}, {"x", "%20y"}}},
        {"Key=Value", {{"Key", "Value"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ext::GetComponents(c.query), c.expected) << c.query.toStdString();

    EXPECT_THROW(Ext::GetComponents(QString("a=1&flag")), FormatException);
    EXPECT_THROW(Ext::GetComponents(QString("a=1&a=2")), std::invalid_argument);

    EXPECT_EQ(Ext::GetComponents(QUrl("quorbel://open?a")), std::nullopt);
    EXPECT_EQ(Ext::GetComponents(QUrl("quorbel://open")), std::nullopt);
    EXPECT_EQ(Ext::GetComponents(QUrl("quorbel://open?a=1&b=")), (Components{{"a", "1"}, {"b", ""}}));
    EXPECT_EQ(Ext::GetComponents(QUrl("quorbel://open?id=7")), (Components{{"id", "7"}}));
}

TEST(ExtQuery, EncodeAsStringEscapesAndDecodesBack)
{
    EXPECT_EQ(Ext::EncodeAsString({}), "");
    const Components pairs{{"a key", "x&y=z"}, {"b", "ü/1"}};
    const QString encoded = Ext::EncodeAsString(pairs);
    EXPECT_EQ(encoded, "a%20key=x%26y%3Dz&b=%C3%BC%2F1");
    Components decoded;
    const Components components = Ext::GetComponents(encoded);
    for (const auto& [key, value] : components.asKeyValueRange())
        decoded.insert(QUrl::fromPercentEncoding(key.toLatin1()), QUrl::fromPercentEncoding(value.toLatin1()));
    EXPECT_EQ(decoded, pairs);
}

TEST(ExtText, SeparatorsQuotesAndStreams)
{
    for (const QChar c : QStringLiteral("#@ \n"))
        EXPECT_TRUE(Ext::IsCharSeparator(c, true)) << int(c.unicode());
    const QString words = QStringLiteral(" .?!,:'/\\(){}[]<>+=$%^&*#@\n");
    EXPECT_EQ(words.size(), 27);
    for (const QChar c : words)
        EXPECT_TRUE(Ext::IsCharSeparator(c, false)) << int(c.unicode());
    for (const QChar c : QStringLiteral("-_\r\ta1"))
        EXPECT_FALSE(Ext::IsCharSeparator(c, false) || Ext::IsCharSeparator(c, true)) << int(c.unicode());
    EXPECT_FALSE(Ext::IsCharSeparator('.', true));
    EXPECT_TRUE(Ext::IsHashtagOrUserTag('#') && Ext::IsHashtagOrUserTag('@'));
    EXPECT_FALSE(Ext::IsHashtagOrUserTag('a'));

    EXPECT_EQ(Ext::ToDBString("O'Brien"), "'O''Brien'");
    EXPECT_EQ(Ext::ToDBString("O'Brien", false), "'O''Brien'");
    EXPECT_EQ(Ext::ToDBString("'; DROP TABLE x; --", true), "'''; DROP TABLE x; --'");
    EXPECT_EQ(Ext::ToDBString(QString()), "''");
    EXPECT_TRUE(Ext::ToDBQuateString(QString()).isNull());
    EXPECT_EQ(Ext::ToDBQuateString("it's"), "it''s");
    EXPECT_EQ(Ext::AddAt("ana"), "@ana");
    EXPECT_EQ(Ext::AddAt(QString()), "@");

    const auto stream = Ext::ToStream(QString::fromUtf8("写真 ok"));
    EXPECT_EQ(stream->pos(), 0);
    EXPECT_EQ(QString::fromUtf8(stream->readAll()), QString::fromUtf8("写真 ok"));
}

TEST(ExtTime, TimeAgoWithFixedClock)
{
    const struct {
        QDateTime dt;
        const char* expected;
    } cases[] = {
        {Now.addMSecs(-59'500), "59s"},
        {Now, "0s"},
        {Now.addSecs(5), "Just now"},
        {Now.addSecs(-5 * 60 - 59), "5m"},
        {Now.addSecs(-3600), "1h"},
        {Now.addSecs(-5 * 3600), "5hrs"},
        {Now.addSecs(-25 * 3600), "1d"},
        {Now.addDays(-29), "29d"},
        {Now.addDays(-31), "Feb 18"},
        {Now.addDays(-359), "Mar 27"},
        {Now.addDays(-400), "2023 Feb 14"},
        // A local time is read by its clock reading, as if it were UTC.
        {QDateTime(QDate(2024, 3, 20), QTime(11, 0, 0), Qt::OffsetFromUTC, 3600), "1h"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ext::TimeAgo(c.dt, Now), c.expected) << c.dt.toString(Qt::ISODateWithMs).toStdString();
}

TEST(ExtTime, SpansAndTimeLeft)
{
    const struct {
        std::chrono::milliseconds span;
        const char* shortText;
        const char* readable;
    } spans[] = {
        {-48h, "-2d", "-2 days"},
        {24h + 3h, "1d", "A day 3"},
        {72h, "3d", "3 days"},
        {1h + 59min, "1h", "1"},
        {5h + 20min, "5hrs", "5"},
        {-3h, "-3hrs", "-3"},
        {59s, "0m", "0"},
        {12min, "12m", "0"},
    };
    for (const auto& s : spans) {
        EXPECT_EQ(Ext::ToReadableShortString(s.span), s.shortText) << s.span.count();
        EXPECT_EQ(Ext::ToReadableString(s.span), s.readable) << s.span.count();
    }

    const struct {
        QDateTime dt;
        const char* expected;
    } left[] = {
        {Now.addSecs(90 * 60), "1 hours"},
        {Now.addSecs(60), " a minute "},
        {Now.addSecs(-60), " a minute "},
        {Now.addSecs(3600), " an hour "},
        {Now.addDays(1), "A day"},
        {Now.addSecs(36 * 3600), "1 days"},
        {Now.addDays(-3), "3 days"},
        {Now.addSecs(1), " a second"},
        {Now.addSecs(42), "42 seconds"},
        {Now.addMSecs(500), " no time"},
    };
    for (const auto& c : left)
        EXPECT_EQ(Ext::TimeLeft(c.dt, Now), c.expected) << c.dt.toString(Qt::ISODate).toStdString();
}

TEST(ExtColour, HexTexts)
{
    const QColor orange(0xFF, 0x88, 0x00);
    const struct {
        QString hex;
        std::optional<QColor> expected;
    } brushes[] = {
        {"#FF8800", orange},
        {"FF8800", orange},
        {"#80FF8800", QColor(0xFF, 0x88, 0x00, 0x80)},
        {"#F F880", QColor(0x0F, 0xF8, 0x80)},
        {"##ff8800", orange},
        {"#FF880", std::nullopt},
        {"", std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& b : brushes) {
        const std::optional<QBrush> brush = Ext::HexColorToBrush(b.hex);
        ASSERT_EQ(brush.has_value(), b.expected.has_value()) << b.hex.toStdString();
        if (brush) {
            EXPECT_EQ(brush->color(), *b.expected) << b.hex.toStdString();
            EXPECT_EQ(brush->style(), Qt::SolidPattern);
        }
    }
    EXPECT_THROW(Ext::HexColorToBrush("#GG8800"), FormatException);
    EXPECT_THROW(Ext::HexColorToBrush("#80FF88 0"), FormatException);

    EXPECT_EQ(Ext::ToColor("#80FF8800", 255), orange);
    EXPECT_EQ(Ext::ToColor("FF8800", 16), QColor(0xFF, 0x88, 0x00, 16));
    EXPECT_THROW(Ext::ToColor("F880", 255), std::out_of_range);
    EXPECT_THROW(Ext::ToColor("#FF88ZZ", 255), FormatException);

    EXPECT_EQ(Ext::HexToUInt("#FF8800"), 0xFF8800u);
    EXPECT_EQ(Ext::HexToUInt("#12345678"), 0x345678u);
    for (const QString& bad : {QString("FF"), QString(), QString("#FF88Z0")})
        EXPECT_EQ(Ext::HexToUInt(bad), 0u) << bad.toStdString();

    EXPECT_EQ(Ext::ToUInt(QColor(255, 0, 0, 255)), 0xFF0000FFu);
    EXPECT_EQ(Ext::ToUInt(QColor(1, 2, 3, 4)), 0x01020304u);
}
