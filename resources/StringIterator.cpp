/*
 * Splits SVG path data into command letters and their numbers in one pass from left to right.
 * ReadData builds a fresh Reader per call, so calls share no state. Within a Reader, m_at is the
 * one cursor: Read uses the character under it to choose between a command, an arc flag and a
 * number, and the helpers move it past what they accept. Bad input ends in Fail, which throws, so
 * a partly filled result is dropped.
 */
#include "resources/StringIterator.h"

#include "resources/SvgElement.h"

namespace Quorbel::Svg {
namespace {

constexpr QStringView Commands = u"MmLlHhVvCcSsQqTtAaZz";

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

class Reader {
public:
    explicit Reader(QStringView data) : m_data(data) {}

    // The numbers are kept as written and their count is not checked against the command: "L 1"
    // yields one number.
    std::vector<PathCommandTokens> Read()
    {
        std::vector<PathCommandTokens> result;
        SkipSeparators(false);
        while (m_at < m_data.size()) {
            const QChar c = m_data[m_at];
            if (!Commands.contains(c))
                Fail(result.empty() ? "path data must start with a command" : "not a path command or number");
            ++m_at;
            PathCommandTokens tokens{c, {}};
            const bool arc = c == u'A' || c == u'a';
            // No comma may follow a letter; in "M,1" it is left for Number, which refuses it.
            SkipSeparators(false);
            while (m_at < m_data.size() && !Commands.contains(m_data[m_at])) {
                // An arc set has seven numbers with the flags at places 3 and 4, counted from 0;
                // the remainder finds them in repeated sets too. In "a1 1 0 1110 10" the places 0
                // to 2 get 1, 1 and 0, Flag takes one character twice, and Number reads 10 and 10.
                const std::size_t slot = tokens.numbers.size() % 7;
                tokens.numbers.push_back(arc && (slot == 3 || slot == 4) ? Flag() : Number());
                SkipSeparators(true);
            }
            result.push_back(std::move(tokens));
        }
        return result;
    }

private:
    [[noreturn]] void Fail(const char* why) const
    {
        throw SvgFormatError(QStringLiteral("path data \"%1\" at %2: %3")
                                 .arg(m_data.left(80).toString())
                                 .arg(m_at)
                                 .arg(QString::fromLatin1(why))
                                 .toStdString());
    }

    // White space and at most one comma between numbers.
    void SkipSeparators(bool commaAllowed)
    {
        while (m_at < m_data.size() && IsSpace(m_data[m_at]))
            ++m_at;
        if (commaAllowed && m_at < m_data.size() && m_data[m_at] == u',') {
            ++m_at;
            while (m_at < m_data.size() && IsSpace(m_data[m_at]))
                ++m_at;
            // "1," and "1,L" fail here; in "1,,2" the second comma is refused by Number.
            if (m_at >= m_data.size() || Commands.contains(m_data[m_at]))
                Fail("a comma must stand between two numbers");
        }
    }

    float Flag()
    {
        if (m_at >= m_data.size() || (m_data[m_at] != u'0' && m_data[m_at] != u'1'))
            Fail("an arc flag must be 0 or 1");
        return m_data[m_at++] == u'1' ? 1.0f : 0.0f;
    }

    float Number()
    {
        const qsizetype start = m_at;
        if (m_at < m_data.size() && (m_data[m_at] == u'+' || m_data[m_at] == u'-'))
            ++m_at;
        const qsizetype digitsStart = m_at;
        while (m_at < m_data.size() && IsDigit(m_data[m_at]))
            ++m_at;
        bool digits = m_at > digitsStart;
        if (m_at < m_data.size() && m_data[m_at] == u'.') {
            ++m_at;
            const qsizetype fraction = m_at;
            while (m_at < m_data.size() && IsDigit(m_data[m_at]))
                ++m_at;
            digits = digits || m_at > fraction;
        }
        if (!digits)
            Fail("a number was expected");
        if (m_at < m_data.size() && (m_data[m_at] == u'e' || m_data[m_at] == u'E')) {
            // A separate index leaves m_at on the "e" until digits are found, so the error names
            // that position.
            qsizetype exponent = m_at + 1;
            if (exponent < m_data.size() && (m_data[exponent] == u'+' || m_data[exponent] == u'-'))
                ++exponent;
            if (exponent >= m_data.size() || !IsDigit(m_data[exponent]))
                Fail("an exponent needs digits");
            m_at = exponent;
            while (m_at < m_data.size() && IsDigit(m_data[m_at]))
                ++m_at;
        }
        bool ok = false;
        // A well-formed number can still be too large for a float, such as 1e99; toFloat then
        // clears ok.
        const float value = m_data.mid(start, m_at - start).toFloat(&ok);
        if (!ok)
            Fail("a number is out of range");
        return value;
    }

    QStringView m_data;
    qsizetype m_at = 0;
};

} // namespace

std::vector<PathCommandTokens> StringIterator::ReadData(QStringView data) { return Reader(data).Read(); }

} // namespace Quorbel::Svg
