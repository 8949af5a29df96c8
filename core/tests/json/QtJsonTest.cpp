/*
 * Checks how Qt strings, date-times, URLs and std::optional values convert to and from
 * nlohmann::json. The first test writes values and reads them back, and the second feeds in date
 * texts of several forms and compares instant and offset separately. Input of the wrong type or
 * form must end in json::type_error.
 */
#include "core/json/QtJson.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using nlohmann::json;

TEST(QtJson, QtValuesRoundTrip)
{
    for (const QString& text : {QString("plain"), QString(""), QString::fromUtf8("Ünïcödé ✓ 写真")}) {
        const json written = text;
        EXPECT_EQ(written.get<QString>(), text);
        EXPECT_TRUE(written.is_string());
    }
    // A null QString becomes JSON null while the empty string in the loop above stays a string, so
    // the two can still be told apart in the JSON.
    EXPECT_TRUE(json(QString()).is_null());
    EXPECT_TRUE(json(nullptr).get<QString>().isNull());

    const QDateTime time(QDate(2024, 5, 1), QTime(10, 20, 30, 123), Qt::OffsetFromUTC, 7200);
    const json writtenTime = time;
    EXPECT_EQ(writtenTime.get<std::string>(), "2024-05-01T10:20:30.123+02:00");
    EXPECT_EQ(writtenTime.get<QDateTime>(), time);
    // QDateTime equality compares instants only, so 08:20:30Z would equal 10:20:30+02:00; the
    // offset needs its own check.
    EXPECT_EQ(writtenTime.get<QDateTime>().offsetFromUtc(), 7200);
    EXPECT_TRUE(json(QDateTime()).is_null());

    const QUrl url("https://example.test/a b?q=1#top");
    EXPECT_EQ(json(url).get<std::string>(), "https://example.test/a%20b?q=1#top");
    EXPECT_EQ(json(url).get<QUrl>(), url);
    EXPECT_TRUE(json(nullptr).get<QUrl>().isEmpty());

    const std::optional<int> none;
    EXPECT_TRUE(json(none).is_null());
    EXPECT_EQ(json(5).get<std::optional<int>>(), 5);
    EXPECT_FALSE(json(nullptr).get<std::optional<QString>>().has_value());
}

TEST(QtJson, DateTimeForms)
{
    struct Case {
        std::string text;
        qint64 msecsSinceEpoch;
        int offset;
    };
    // In the /Date(...)/ forms the number already counts from the UTC epoch and the suffix sets
    // only the offset: -0130 gives -(3600 + 1800) = -5400 while -1000 stays as it is.
    const Case cases[] = {
        {"2024-05-01T08:20:30.123Z", 1714551630123, 0},
        {"2024-05-01T10:20:30+02:00", 1714551630000, 7200},
        {"/Date(1714551630123)/", 1714551630123, 0},
        {"/Date(1714551630123+0200)/", 1714551630123, 7200},
        {"/Date(-1000-0130)/", -1000, -5400},
    };
    for (const auto& c : cases) {
        const QDateTime time = json(c.text).get<QDateTime>();
        EXPECT_EQ(time.toMSecsSinceEpoch(), c.msecsSinceEpoch) << c.text;
        EXPECT_EQ(time.offsetFromUtc(), c.offset) << c.text;
    }
    for (const std::string bad : {"yesterday", "2024-13-01T00:00:00Z", "/Date(abc)/"})
        EXPECT_THROW(json(bad).get<QDateTime>(), json::type_error) << bad;
    EXPECT_THROW(json(42).get<QString>(), json::type_error);
    EXPECT_THROW(json("http://[broken").get<QUrl>(), json::type_error);
}
