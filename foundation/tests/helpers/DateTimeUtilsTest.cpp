#include "foundation/helpers/DateTimeUtils.h"
#include "foundation/helpers/FormatException.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTimeZone>

using namespace Quorbel;

TEST(DateTimeUtils, TimestampsWithFixedClock)
{
    const QDateTime now(QDate(2024, 3, 20), QTime(12, 0, 0, 789), Qt::UTC);
    EXPECT_EQ(DateTimeUtils::GetTimestamp(now), "1710936000");
    EXPECT_EQ(DateTimeUtils::GetTimestampMs(now), "1710936000789");
    EXPECT_EQ(DateTimeUtils::GetTimestamp(QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0, 999), Qt::UTC)), "0");

    EXPECT_EQ(DateTimeUtils::TampstampDifferenceBySeconds("1710935900", now), 100);
    EXPECT_EQ(DateTimeUtils::TampstampDifferenceBySeconds("1710936100", now), -100);
    EXPECT_EQ(DateTimeUtils::TampstampDifference("1710935998000", now), 2);
    EXPECT_TRUE(DateTimeUtils::IsTampstampValid("1710935940", 60, now));
    EXPECT_FALSE(DateTimeUtils::IsTampstampValid("1710935939", 60, now));
    EXPECT_TRUE(DateTimeUtils::IsTampstampValid("1810935939", 60, now));
    for (const QString& bad : {QString("12a"), QString(""), QString("1.5")})
        EXPECT_THROW(DateTimeUtils::TampstampDifferenceBySeconds(bad, now), FormatException) << bad.toStdString();
    EXPECT_THROW(DateTimeUtils::IsTampstampValid("99999999999", 60, now), FormatException);

    // The system clock forms agree with the clock.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 read = DateTimeUtils::GetTimestamp().toLongLong();
    EXPECT_GE(read, before);
    EXPECT_LE(read, QDateTime::currentSecsSinceEpoch());
}

TEST(DateTimeUtils, NoncesAreShortAndDiffer)
{
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString nonce = DateTimeUtils::GetNonce();
        ASSERT_FALSE(nonce.isEmpty());
        EXPECT_LE(nonce.size(), 9);
        EXPECT_TRUE(nonce.size() == 1 || nonce[0] != '0') << nonce.toStdString();
        bool ok = false;
        EXPECT_LE(nonce.toLongLong(&ok), 999'999'999);
        EXPECT_TRUE(ok);
        seen.insert(nonce);
    }
    // A generator seeded the same way every call would repeat itself.
    EXPECT_GT(seen.size(), 190);
}
