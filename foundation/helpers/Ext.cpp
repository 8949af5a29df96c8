/*
 * Holds the non-template helpers of Ext, which keep no state except the shared random generator.
 * Bad input is handled in two ways: the parsers throw, while HexToUInt turns a failed parse into
 * 0. Time texts start from SecondsBetween or a span, choose a unit by size and look up most unit
 * names through Text. Colour texts are cut into pairs that ParseHexByte checks and converts.
 */
#include "foundation/helpers/Ext.h"

#include "foundation/helpers/FormatException.h"

#include "texts/AppResources.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>
#include <stdexcept>

namespace Quorbel {

namespace {

constexpr qint64 SecondsPerDay = 86400;

// The English text is used when the resources hold no entry for the key.
QString Text(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(english));
}

// The clock reading of `dt` taken as UTC, whatever its time spec: times are
// compared tick for tick.
QDateTime AsUtc(const QDateTime& dt)
{
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

// Only the clock readings count: 10:00 in UTC+3 and 10:00 UTC are 0 seconds apart. Both arguments
// should therefore be in the same zone, and the overloads that read the clock themselves pass UTC.
// The result is negative when `to` comes first.
double SecondsBetween(const QDateTime& from, const QDateTime& to)
{
    return static_cast<double>(AsUtc(from).msecsTo(AsUtc(to))) / 1000.0;
}

// With allowBlanks, " F" reads as 15; without it, the blank raises FormatException. A pair of
// blanks is empty after trimming and raises it too.
quint8 ParseHexByte(QStringView pair, bool allowBlanks)
{
    const QStringView digits = allowBlanks ? pair.trimmed() : pair;
    bool ok = !digits.isEmpty();
    for (const QChar c : digits)
        ok = ok && isxdigit(c.toLatin1()) && c.unicode() < 128;
    if (!ok)
        throw FormatException(QStringLiteral("\"%1\" is not a hexadecimal byte").arg(pair));
    // The digits were checked above, so no success flag is needed, and the two digits callers pass
    // cannot exceed 255.
    return static_cast<quint8>(digits.toUInt(nullptr, 16));
}

} // namespace

std::mt19937& Ext::Rng()
{
    // Seeded once, on the first call; later calls continue the same sequence, so successive
    // shuffles do not start over.
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

QString Ext::EncodeAsString(const QMap<QString, QString>& dic)
{
    QStringList pairs;
    // Encoding both parts keeps a "&" or "=" inside them apart from the separators: key "a b" with
    // value "c&d" becomes a%20b=c%26d. The encoded bytes are plain ASCII, so fromLatin1 loses
    // nothing.
    for (auto it = dic.cbegin(); it != dic.cend(); ++it)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value())));
    return pairs.join(QLatin1Char('&'));
}

QMap<QString, QString> Ext::GetComponents(const QString& str)
{
    QMap<QString, QString> components;
    for (const QStringView piece : QStringView(str).split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" splits the piece: "a=1=2" gives key "a" and value "1=2".
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        if (equals < 0)
            throw FormatException(QStringLiteral("Query parameter \"%1\" has no \"=\"").arg(piece));
        const QString key = piece.left(equals).toString();
        // Checked before the insert because QMap::insert would silently replace the earlier value.
        if (components.contains(key))
            throw std::invalid_argument("Query parameter repeated: " + key.toStdString());
        components.insert(key, piece.mid(equals + 1).toString());
    }
    return components;
}

std::optional<QMap<QString, QString>> Ext::GetComponents(const QUrl& uri)
{
    // The query stays encoded so that a %26 inside a value is not taken for a separator. The
    // returned values are therefore still percent-encoded.
    const QString query = uri.query(QUrl::FullyEncoded);
    if (query.size() <= 1)
        return std::nullopt;
    return GetComponents(query);
}

bool Ext::IsHashtagOrUserTag(QChar charToCheck)
{
    return charToCheck == QLatin1Char('#') || charToCheck == QLatin1Char('@');
}

bool Ext::IsCharSeparator(QChar charToCheck, bool isHashtag)
{
    // A hashtag ends at fewer characters than a word: "." ends a word but may stand inside a
    // hashtag.
    static const QString hashtagSeparators = QStringLiteral("#@ \n");
    static const QString wordSeparators = QStringLiteral(" .?!,:'/\\(){}[]<>+=$%^&*#@\n");
    return (isHashtag ? hashtagSeparators : wordSeparators).contains(charToCheck);
}

QString Ext::ToDBQuateString(const QString& str)
{
    if (str.isNull())
        return QString();
    QString quoted = str;
    return quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
}

// The outer quotes are added after the inner ones are doubled, so it's becomes 'it''s'. Doubling
// afterwards would also double the delimiters.
QString Ext::ToDBString(const QString& str)
{
    return QLatin1Char('\'') + ToDBQuateString(str.isNull() ? QString(QLatin1String("")) : str) + QLatin1Char('\'');
}

QString Ext::ToDBString(const QString& str, bool /*handleQuate*/)
{
    return ToDBString(str);
}

QString Ext::AddAt(const QString& str)
{
    return QLatin1Char('@') + str;
}

std::unique_ptr<QBuffer> Ext::ToStream(const QString& str)
{
    auto stream = std::make_unique<QBuffer>();
    // The data must be set before opening, since QBuffer ignores setData while it is open.
    stream->setData(str.toUtf8());
    stream->open(QIODevice::ReadWrite);
    return stream;
}

QString Ext::TimeAgo(const QDateTime& dt)
{
    return TimeAgo(dt, QDateTime::currentDateTimeUtc());
}

// The tests run from the shortest range up, so each one relies on the earlier ones having failed.
// Units are cut, not rounded: 119 seconds give "1m" and 7200 give "2hrs" in English.
QString Ext::TimeAgo(const QDateTime& dt, const QDateTime& now)
{
    const double s = SecondsBetween(dt, now);
    if (s < 0)
        return Text("just_now", "Just now");
    const auto whole = static_cast<qint64>(s);
    if (s < 60)
        return QString::number(whole) + Text("gen_seconds_short", "s");
    if (s < 3600)
        return QString::number(whole / 60) + Text("gen_minutes_short", "m");
    if (s < SecondsPerDay) {
        const qint64 hours = whole / 3600;
        return QString::number(hours) + (hours == 1 ? Text("gen_hours_short", "h") : Text("gen_hours_short2", "hrs"));
    }
    if (s < 30 * SecondsPerDay) {
        const qint64 days = whole / SecondsPerDay;
        return days == 1 ? Text("gen_one_day_short", "1d") : QString::number(days) + Text("gen_days_short", "d");
    }
    // The C locale keeps the month abbreviation English whatever the active language.
    const QLocale invariant = QLocale::c();
    const QString monthDay = invariant.toString(dt.date(), QStringLiteral("MMM")) + QLatin1Char(' ')
        + QString::number(dt.date().day());
    // From 30 days up to 360 days the year is left out; from 360 days on it comes first, as in
    // "2016 Mar 5".
    if (s < 360 * SecondsPerDay)
        return monthDay;
    return QString::number(dt.date().year()) + QLatin1Char(' ') + monthDay;
}

// Only the largest nonzero unit is shown: 90 minutes give "1h" and 25 hours give "1d". Casts and
// remainders truncate toward zero, so -49 hours give "-2d".
QString Ext::ToReadableShortString(std::chrono::milliseconds span)
{
    using namespace std::chrono;
    const qint64 days = duration_cast<std::chrono::days>(span).count();
    const qint64 hours = duration_cast<std::chrono::hours>(span).count() % 24;
    const qint64 minutes = duration_cast<std::chrono::minutes>(span).count() % 60;
    if (days != 0)
        return days == 1 ? Text("gen_one_day_short", "1d") : QString::number(days) + Text("gen_days_short", "d");
    if (hours != 0)
        return QString::number(hours) + (hours == 1 ? Text("gen_hours_short", "h") : Text("gen_hours_short2", "hrs"));
    return QString::number(minutes) + Text("gen_minutes_short", "m");
}

// Minutes are dropped and the hours carry no unit: 27 hours read "A day 3", 48 hours "2 days" and
// 30 minutes "0".
QString Ext::ToReadableString(std::chrono::milliseconds span)
{
    using namespace std::chrono;
    const qint64 days = duration_cast<std::chrono::days>(span).count();
    const qint64 hours = duration_cast<std::chrono::hours>(span).count() % 24;
    if (days == 0)
        return QString::number(hours);
    QString text = days == 1 ? Text("time_a_day", "A day")
                             : QString::number(days) + QLatin1Char(' ') + Text("time_days", "days");
    if (hours != 0)
        text += QLatin1Char(' ') + QString::number(hours);
    return text;
}

QString Ext::TimeLeft(const QDateTime& dt)
{
    return TimeLeft(dt, QDateTime::currentDateTimeUtc());
}

QString Ext::TimeLeft(const QDateTime& dt, const QDateTime& now)
{
    // The absolute value makes past and future read alike. Fractions are cut later by count, so
    // 150 minutes are 2.5 hours and read "2 hours".
    const double seconds = std::abs(SecondsBetween(now, dt));
    const double minutes = seconds / 60;
    const double hours = minutes / 60;
    const double days = hours / 24;
    const auto count = [](double value) { return QString::number(static_cast<qint64>(value)); };
    if (days >= 1)
        return days == 1 ? Text("time_a_day", "A day") : count(days) + QLatin1Char(' ') + Text("time_days", "days");
    if (hours >= 1)
        return hours == 1 ? QStringLiteral(" an hour ") : count(hours) + QStringLiteral(" hours");
    if (minutes >= 1)
        return minutes == 1 ? QStringLiteral(" a minute ") : count(minutes) + QStringLiteral(" minutes");
    if (seconds >= 1)
        return seconds == 1 ? QStringLiteral(" a second") : count(seconds) + QStringLiteral(" seconds");
    return QStringLiteral(" no time");
}

std::optional<QBrush> Ext::HexColorToBrush(const QString& hexCode)
{
    if (hexCode.isEmpty())
        return std::nullopt;
    const QString hex = QString(hexCode).remove(QLatin1Char('#'));
    const QStringView v(hex);
    if (hex.size() == 6)
        return QBrush(QColor(ParseHexByte(v.mid(0, 2), true), ParseHexByte(v.mid(2, 2), true),
                             ParseHexByte(v.mid(4, 2), true)));
    // The text puts alpha first but QColor takes it last: "#80FF0000" is red with alpha 128.
    // Blanks are accepted only in the six-digit form above.
    if (hex.size() == 8)
        return QBrush(QColor(ParseHexByte(v.mid(2, 2), false), ParseHexByte(v.mid(4, 2), false),
                             ParseHexByte(v.mid(6, 2), false), ParseHexByte(v.mid(0, 2), false)));
    return std::nullopt;
}

QColor Ext::ToColor(const QString& str, quint8 a)
{
    if (str.size() < 6)
        throw std::out_of_range("ToColor needs at least six hexadecimal digits");
    // Counting from the end skips a leading "#" or alpha pair: "#80FF0000" leaves "FF0000", and
    // the alpha comes from `a` alone.
    const QStringView rgb = QStringView(str).right(6);
    return QColor(ParseHexByte(rgb.mid(0, 2), false), ParseHexByte(rgb.mid(2, 2), false),
                  ParseHexByte(rgb.mid(4, 2), false), a);
}

quint32 Ext::HexToUInt(const QString& str)
{
    // This test comes first because ToColor raises std::out_of_range for short text, which the
    // catch below does not cover. A result of 0 can also mean black, "000000".
    if (str.size() < 6)
        return 0;
    try {
        const QColor rgb = ToColor(str, 0);
        return (quint32(rgb.red()) << 16) | (quint32(rgb.green()) << 8) | quint32(rgb.blue());
    } catch (const FormatException&) {
        return 0;
    }
}

// Opaque orange (255, 128, 0) gives 0xFF8000FF. The order differs from QRgb, which keeps alpha in
// the highest byte.
quint32 Ext::ToUInt(const QColor& color)
{
    return (quint32(color.red()) << 24) | (quint32(color.green()) << 16) | (quint32(color.blue()) << 8)
        | quint32(color.alpha());
}

bool Ext::IntersectsWith(const QRectF& r1, const QRectF& r2)
{
    // Strict comparisons make touching count: a rectangle from x 0 to 10 meets one starting at 10,
    // given overlapping heights.
    return !(r1.y() + r1.height() < r2.y() || r1.y() > r2.y() + r2.height() || r1.x() + r1.width() < r2.x()
             || r1.x() > r2.x() + r2.width());
}

bool Ext::Contains(const QRectF& r1, const QRectF& r2)
{
    return r2.y() >= r1.y() && r2.x() >= r1.x() && r2.y() + r2.height() <= r1.y() + r1.height()
        && r2.x() + r2.width() <= r1.x() + r1.width();
}

bool Ext::IsRectEmpty(const QRectF& rect)
{
    // A negative side does not count as empty here, unlike in QRectF::isEmpty.
    const auto degenerate = [](double side) { return side == 0 || !std::isfinite(side); };
    return degenerate(rect.width()) || degenerate(rect.height());
}

QRectF Ext::Scale(const QRectF& r1, double s)
{
    if (s < 0)
        throw std::invalid_argument("A rectangle cannot be scaled by a negative factor");
    // Half of the growth goes to each side: x 10 and width 20 scaled by 2 give x 0 and width 40,
    // so the centre stays at 20.
    const double k = s - 1;
    return QRectF(r1.x() - r1.width() * k / 2, r1.y() - r1.height() * k / 2, r1.width() * s, r1.height() * s);
}

} // namespace Quorbel
