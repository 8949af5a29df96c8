/*
 * Turns path markup into a QPainterPath. Parse takes one command at a time through Reader, which
 * holds the position in the text, skips white space and commas, and throws with that position on
 * bad input. Points are made absolute before they are added, and ArcTo adds arcs as cubic curves.
 * The current point, the subpath start and the last control point are carried from command to
 * command, because relative, close and smooth commands build on them.
 */
#include "platform/ui/PathMarkup.h"

#include "platform/ui/EllipticalArc.h"

#include <QPointF>

#include <cmath>
#include <numbers>

namespace Quorbel::Platform {

namespace {

class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    [[noreturn]] void Fail(const QString& what) const
    {
        throw PathMarkupError(QStringLiteral("path markup: %1 at position %2").arg(what).arg(m_pos).toStdString());
    }

    void SkipSeparators()
    {
        while (m_pos < m_text.size() && (m_text[m_pos].isSpace() || m_text[m_pos] == ','))
            ++m_pos;
    }

    bool AtEnd()
    {
        SkipSeparators();
        return m_pos >= m_text.size();
    }

    // Gives a null QChar at the end of the text, which matches neither a command nor the start of
    // a number.
    QChar Peek()
    {
        SkipSeparators();
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }

    // Skips nothing and checks no bounds, so a call to Peek, AtEnd or NumberAhead must have found
    // a character first.
    QChar Take() { return m_text[m_pos++]; }

    bool NumberAhead()
    {
        const QChar c = Peek();
        return c.isDigit() || c == '-' || c == '+' || c == '.';
    }

    // Takes the longest run that forms a number, so separators are optional where a sign or a
    // second point ends it: 10-5 reads as 10 and -5, and 1.5.5 as 1.5 and .5.
    double Number()
    {
        SkipSeparators();
        const auto start = m_pos;
        auto at = [&](qsizetype i) { return i < m_text.size() ? m_text[i] : QChar(); };
        if (at(m_pos) == '+' || at(m_pos) == '-')
            ++m_pos;
        bool digits = false;
        while (at(m_pos).isDigit()) {
            ++m_pos;
            digits = true;
        }
        if (at(m_pos) == '.') {
            ++m_pos;
            while (at(m_pos).isDigit()) {
                ++m_pos;
                digits = true;
            }
        }
        if (!digits) {
            // Going back makes the error name the place where the number should have begun.
            m_pos = start;
            Fail("a number was expected");
        }
        // The exponent is taken only if a digit follows. In 2e the number is 2, and the e is left
        // to be read as the next command.
        if (at(m_pos) == 'e' || at(m_pos) == 'E') {
            auto exponent = m_pos + 1;
            if (at(exponent) == '+' || at(exponent) == '-')
                ++exponent;
            if (at(exponent).isDigit()) {
                m_pos = exponent;
                while (at(m_pos).isDigit())
                    ++m_pos;
            }
        }
        bool ok = false;
        const double value = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok || !std::isfinite(value))
            Fail("a number is out of range");
        return value;
    }

    QPointF Point()
    {
        const double x = Number();
        return {x, Number()};
    }

    bool Flag()
    {
        const double value = Number();
        if (value != 0 && value != 1)
            Fail("an arc flag must be 0 or 1");
        return value == 1;
    }

private:
    // A reference, so the text must outlive the reader.
    const QString& m_text;
    qsizetype m_pos = 0;
};

// One elliptical arc from the current point of path to end, as cubic curves
// of at most a quarter turn each (the endpoint form of SVG's arc rules: radii
// that are too small grow until the arc fits).
void ArcTo(QPainterPath& path, QPointF radii, double rotationDegrees, bool largeArc, bool sweep, QPointF end)
{
    const QPointF start = path.currentPosition();
    double rx = std::abs(radii.x());
    double ry = std::abs(radii.y());
    // An arc to its own start adds nothing, and one with a zero radius is a straight line. Both
    // are settled here, before any ellipse is worked out.
    if (start == end)
        return;
    if (rx == 0 || ry == 0) {
        path.lineTo(end);
        return;
    }
    for (const ArcCubic& cubic : EllipticalArc(start, rx, ry, rotationDegrees, largeArc, sweep, end))
        path.cubicTo(cubic.control1, cubic.control2, cubic.end);
}

} // namespace

QPainterPath PathMarkup::Parse(const QString& markup)
{
    Reader reader(markup);
    QPainterPath path;
    // Even-odd is the rule when the markup does not begin with F.
    path.setFillRule(Qt::OddEvenFill);

    if (reader.Peek() == 'F') {
        reader.Take();
        const double rule = reader.Number();
        if (rule == 0)
            path.setFillRule(Qt::OddEvenFill);
        else if (rule == 1)
            path.setFillRule(Qt::WindingFill);
        else
            reader.Fail("the fill rule must be F0 or F1");
    }

    QChar command;
    QPointF current;
    QPointF subpathStart;
    QPointF lastControl; // the second control point of the last curve, for S and T
    QChar lastCurve;     // 'C' after C or S, 'Q' after Q or T, nothing otherwise
    bool started = false;

    while (!reader.AtEnd()) {
        // A number where a command could stand repeats the last command: L 1 2 3 4 draws two
        // lines. After a close this has to fail, since a close reads nothing and the loop would
        // never move on.
        if (!reader.NumberAhead()) {
            command = reader.Take();
        } else if (command.isNull()) {
            reader.Fail("the markup must begin with a command");
        } else if (command == 'Z' || command == 'z') {
            reader.Fail("a close command takes no numbers");
        }
        const bool relative = command.isLower();
        const QChar op = command.toUpper();
        // Added to the points of a command. At (10, 10), l 5 0 leads to (15, 10), while L 5 0
        // leads to (5, 0).
        const QPointF origin = relative ? current : QPointF();
        if (op != 'M' && !started)
            reader.Fail("the first command must be a move");

        // Stays null unless a curve case sets it, so a line, move, arc or close makes a following
        // S or T start without a reflected control point.
        QChar curve;
        switch (op.unicode()) {
        case 'M':
            current = origin + reader.Point();
            path.moveTo(current);
            subpathStart = current;
            started = true;
            // Further pairs after a move are lines.
            command = relative ? QChar('l') : QChar('L');
            break;
        case 'L':
            current = origin + reader.Point();
            path.lineTo(current);
            break;
        case 'H':
            current.setX((relative ? current.x() : 0) + reader.Number());
            path.lineTo(current);
            break;
        case 'V':
            current.setY((relative ? current.y() : 0) + reader.Number());
            path.lineTo(current);
            break;
        case 'C': {
            const QPointF c1 = origin + reader.Point();
            const QPointF c2 = origin + reader.Point();
            current = origin + reader.Point();
            path.cubicTo(c1, c2, current);
            lastControl = c2;
            curve = 'C';
            break;
        }
        case 'S': {
            // The last control point mirrored through the current point, which keeps the join
            // smooth: at (10, 0) with the last control at (8, 3) it is (12, -3). It must be worked
            // out before current is overwritten.
            const QPointF c1 = lastCurve == 'C' ? 2 * current - lastControl : current;
            const QPointF c2 = origin + reader.Point();
            current = origin + reader.Point();
            path.cubicTo(c1, c2, current);
            lastControl = c2;
            curve = 'C';
            break;
        }
        case 'Q': {
            const QPointF c = origin + reader.Point();
            current = origin + reader.Point();
            path.quadTo(c, current);
            lastControl = c;
            curve = 'Q';
            break;
        }
        case 'T': {
            const QPointF c = lastCurve == 'Q' ? 2 * current - lastControl : current;
            current = origin + reader.Point();
            path.quadTo(c, current);
            // The mirrored point is kept in turn, so a row of T commands goes on reflecting from
            // one to the next.
            lastControl = c;
            curve = 'Q';
            break;
        }
        case 'A': {
            const QPointF radii = reader.Point();
            const double rotation = reader.Number();
            // Read in the order of the markup: radii, rotation, large-arc flag, sweep flag, end
            // point.
            const bool largeArc = reader.Flag();
            const bool sweep = reader.Flag();
            current = origin + reader.Point();
            ArcTo(path, radii, rotation, largeArc, sweep, current);
            break;
        }
        case 'Z':
            path.closeSubpath();
            // The pen is back at the start of the subpath, so a relative command after the close
            // measures from there.
            current = subpathStart;
            break;
        default:
            reader.Fail(QStringLiteral("unknown command '%1'").arg(command));
        }
        lastCurve = curve;
    }
    return path;
}

} // namespace Quorbel::Platform
