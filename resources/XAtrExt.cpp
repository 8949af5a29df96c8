/*
 * Turns the text of SVG attributes and style entries into numbers, colours, references and matrix
 * values. The functions share no changing state, so they can be called in any order. Absent input
 * and malformed input take different paths: a missing entry, reference or matrix comes back as no
 * value, while a number that does not parse or a bracket left open ends in SvgFormatError.
 * HexToUInt stands apart, as it answers 0 instead of throwing.
 */
#include "resources/XAtrExt.h"

#include "resources/StringIterator.h"
#include "resources/SvgElement.h"

#include <QRegularExpression>

#include <cctype>
#include <cmath>

namespace Quorbel::Svg::XAtrExt {
namespace {

// Quotes at most 80 characters, so a very long attribute cannot swell the message. As it does not
// return, callers use the parsed value right after the check without an else branch.
[[noreturn]] void Fail(const char* what, const QString& text)
{
    throw SvgFormatError(
        QStringLiteral("%1 \"%2\" is not a number").arg(QString::fromLatin1(what), text.left(80)).toStdString());
}

} // namespace

quint32 HexToUInt(const QString& text)
{
    // A result of 0 is also what "#000000" gives, so a caller cannot tell black from unreadable
    // text. Taking the last six digits drops a leading "#" or alpha: "#80FF0010" reads as
    // 0xFF0010.
    if (text.size() < 6)
        return 0;
    const QString digits = text.right(6);
    for (const QChar c : digits) {
        if (!isxdigit(c.toLatin1()))
            return 0;
    }
    return digits.toUInt(nullptr, 16);
}

QColor ToColor(quint32 hex, quint8 a) { return QColor((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF, a); }

bool StartsWith(const QString& text, const QString& prefix) { return text.startsWith(prefix); }

float FloatValue(const QString& text, const char* what)
{
    bool ok = false;
    const float value = text.trimmed().toFloat(&ok);
    // toFloat accepts words such as "inf" and "nan" as numbers; the finite check keeps them out of
    // later geometry.
    if (!ok || !std::isfinite(value))
        Fail(what, text);
    return value;
}

int IntValue(const QString& text, const char* what)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        Fail(what, text);
    return value;
}

int SizeComponent(const QString& text)
{
    // An "e" belongs to the number only when digits follow it: "1e3" is 1000 without a unit, while
    // "2em" is 2 with the unit "em".
    static const QRegularExpression size(QStringLiteral(R"(^\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*([a-zA-Z%]*)\s*$)"));
    // Must come before the match: the pattern needs at least one digit, so blank text would
    // otherwise throw instead of giving 0.
    if (text.trimmed().isEmpty())
        return 0;
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        Fail("the size", text);
    const double number = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    // Units compare case-sensitively, so "10PX" falls through to 0. The cast drops the fraction:
    // "12.9px" gives 12, and "1.5in" below gives 180.
    if (unit.isEmpty() || unit == u"px")
        return static_cast<int>(number);
    if (unit == u"in" || unit == u"inch")
        return static_cast<int>(number * 120);
    return 0;
}

std::optional<QString> StyleValue(const QString& style, const QString& name)
{
    for (const QString& entry : style.split(u';')) {
        const qsizetype colon = entry.indexOf(u':');
        // Splitting at the first colon lets a value hold further colons. An entry with no colon,
        // or with nothing before it, is skipped, and the first entry of the name wins.
        if (colon > 0 && entry.left(colon).trimmed() == name)
            return entry.mid(colon + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<QString> UrlReference(const QString& value)
{
    const QString text = value.trimmed();
    if (!text.startsWith(u"url("))
        return std::nullopt;
    const qsizetype close = text.indexOf(u')');
    if (close < 0)
        throw SvgFormatError(QStringLiteral("the paint \"%1\" has no \")\"").arg(text.left(80)).toStdString());
    // The 4 is the length of "url(": in "url(#g1)" the bracket closes at index 7, so three
    // characters, "#g1", are cut out and "g1" is returned.
    const QString inside = text.mid(4, close - 4).trimmed();
    if (!inside.startsWith(u'#'))
        return std::nullopt;
    return inside.mid(1);
}

std::optional<std::vector<float>> Matrix(const QString& transform)
{
    const qsizetype at = transform.indexOf(u"matrix(");
    if (at < 0)
        return std::nullopt;
    // Searching from the matrix itself skips the bracket of an earlier transform, as in
    // "translate(5) matrix(…)".
    const qsizetype close = transform.indexOf(u')', at);
    if (close < 0)
        throw SvgFormatError(QStringLiteral("the transform \"%1\" has no \")\"").arg(transform.left(80)).toStdString());
    // The numbers read like path data: "1 0 0 1 20 30", "1,0,0,1,20,30" and
    // "1, 0, 0, 1, 20, 30" alike.
    const QString numbers = QStringLiteral("M") + transform.mid(at + 7, close - at - 7);
    // The "M" put in front gives the numbers a command to belong to, so the path reader can split
    // them. More than one command, or a count other than six, is refused below.
    const std::vector<PathCommandTokens> tokens = StringIterator::ReadData(numbers);
    if (tokens.size() != 1 || tokens.front().numbers.size() != 6) {
        throw SvgFormatError(
            QStringLiteral("the transform \"%1\" needs six numbers").arg(transform.left(80)).toStdString());
    }
    return tokens.front().numbers;
}

} // namespace Quorbel::Svg::XAtrExt
