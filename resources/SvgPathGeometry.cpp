/*
 * Turns SVG path data into absolute moves, lines, cubics and closes. Segments splits the data into
 * commands, checks how many numbers each one has and feeds them set by set to a Builder, which
 * carries the current point, the subpath's start and the last control point from one command to
 * the next. ToPainterPath replays the resulting list into a QPainterPath.
 */
#include "resources/SvgPathGeometry.h"

#include "platform/ui/EllipticalArc.h"
#include "resources/StringIterator.h"
#include "resources/SvgElement.h"

#include <cmath>
#include <numbers>

namespace Quorbel::Svg {
namespace {

// How many numbers one set of the command takes; 0 marks a command that Segments runs once,
// without numbers.
int Arity(QChar command)
{
    switch (command.toUpper().unicode()) {
    case u'M': case u'L': case u'T': return 2;
    case u'H': case u'V': return 1;
    case u'C': return 6;
    case u'S': case u'Q': return 4;
    case u'A': return 7;
    default: return 0;
    }
}

class Builder {
public:
    std::vector<PathSegment> segments;

    // Expects n to hold one full set for the letter; it may be null for a close, which never calls
    // at().
    void Command(QChar letter, const float* n)
    {
        const bool relative = letter.isLower();
        // Taken before anything is added, so every point of a relative curve is measured from
        // where the command began, not from the point before it.
        const QPointF origin = relative ? m_current : QPointF();
        auto at = [&](int i) { return origin + QPointF(n[i], n[i + 1]); };
        switch (letter.toUpper().unicode()) {
        case u'M':
            m_start = at(0);
            Add({PathSegment::Move, {}, {}, m_start});
            break;
        case u'L': Line(at(0)); break;
        case u'H': Line(QPointF(n[0] + (relative ? m_current.x() : 0), m_current.y())); break;
        case u'V': Line(QPointF(m_current.x(), n[0] + (relative ? m_current.y() : 0))); break;
        case u'C': Cubic(at(0), at(2), at(4)); break;
        case u'S': Cubic(Reflected(m_lastKind == u'C'), at(0), at(2)); break;
        case u'Q': Quadratic(at(0), at(2)); break;
        case u'T': Quadratic(Reflected(m_lastKind == u'Q'), at(0)); break;
        case u'A': Arc(n[0], n[1], n[2], n[3] != 0, n[4] != 0, at(5)); break;
        case u'Z':
            Add({PathSegment::Close, {}, {}, m_start});
            // Set after Add, which clears the flag.
            m_closed = true;
            break;
        }
        const char16_t kind = letter.toUpper().unicode();
        // Stored only now because S and T above still need the previous command. S counts as C and
        // T as Q, so a run of smooth curves keeps reflecting; after any other command, an arc
        // included, Reflected gives the current point.
        m_lastKind = kind == u'S' ? u'C' : kind == u'T' ? u'Q' : kind;
    }

private:
    void Add(const PathSegment& segment)
    {
        // A drawing command straight after a close starts a new subpath
        // where the closed one began.
        if (m_closed && segment.kind != PathSegment::Move && segment.kind != PathSegment::Close)
            segments.push_back({PathSegment::Move, {}, {}, m_start});
        m_closed = false;
        segments.push_back(segment);
        m_current = segment.end;
    }

    // Mirrors the last control point through the current point: control (2, 3) and current (5, 5)
    // give (8, 7).
    QPointF Reflected(bool follows) const { return follows ? 2 * m_current - m_lastControl : m_current; }

    void Line(QPointF end) { Add({PathSegment::Line, {}, {}, end}); }

    void Cubic(QPointF c1, QPointF c2, QPointF end)
    {
        Add({PathSegment::Cubic, c1, c2, end});
        m_lastControl = c2;
    }

    void Quadratic(QPointF control, QPointF end)
    {
        const QPointF from = m_current;
        // Raises the quadratic to an exact cubic: from (0, 0) with control (3, 3) to (6, 0) gives
        // the control points (2, 2) and (4, 2).
        Add({PathSegment::Cubic, from + 2.0 / 3.0 * (control - from), end + 2.0 / 3.0 * (control - end), end});
        // The quadratic's own control is kept, not the cubic's second one, because a following T
        // mirrors it.
        m_lastControl = control;
    }

    // The endpoint arc of SVG as cubic pieces of at most a quarter turn.
    void Arc(double rx, double ry, double angleDegrees, bool large, bool sweep, QPointF end)
    {
        const QPointF from = m_current;
        rx = std::abs(rx);
        ry = std::abs(ry);
        // An arc that ends where it starts draws nothing, so no segment is added.
        if (from == end)
            return;
        if (rx == 0 || ry == 0) {
            Line(end);
            return;
        }
        for (const Platform::ArcCubic& cubic : Platform::EllipticalArc(from, rx, ry, angleDegrees, large, sweep, end))
            Cubic(cubic.control1, cubic.control2, cubic.end);
    }

    QPointF m_current;
    QPointF m_start;
    QPointF m_lastControl;
    char16_t m_lastKind = 0;
    bool m_closed = false;
};

} // namespace

std::vector<PathSegment> SvgPathGeometry::Segments(QStringView data)
{
    Builder builder;
    for (const PathCommandTokens& tokens : StringIterator::ReadData(data)) {
        const int arity = Arity(tokens.command);
        const std::size_t count = tokens.numbers.size();
        if (builder.segments.empty() && tokens.command.toUpper() != u'M')
            throw SvgFormatError(QStringLiteral("path data \"%1\" must start with a move").arg(data.left(80)).toStdString());
        // Numbers must fill whole sets: "L 1 2 3" fails as 3 % 2 is 1, and so does a close
        // followed by a number.
        if (arity == 0 ? count != 0 : count == 0 || count % arity != 0) {
            throw SvgFormatError(QStringLiteral("path data \"%1\": %2 takes sets of %3 numbers, not %4")
                                     .arg(data.left(80).toString(), QString(tokens.command))
                                     .arg(arity)
                                     .arg(count)
                                     .toStdString());
        }
        if (arity == 0) {
            builder.Command(tokens.command, nullptr);
            continue;
        }
        // "m 1 1 2 2" becomes a move to (1, 1) and then a relative line to (3, 3).
        for (std::size_t i = 0; i < count; i += arity) {
            // Coordinates repeated after a move are lines of the same kind.
            QChar letter = tokens.command;
            if (i > 0 && letter.toUpper() == u'M')
                letter = letter.isLower() ? QChar(u'l') : QChar(u'L');
            builder.Command(letter, tokens.numbers.data() + i);
        }
    }
    // A member of a local is not moved on return by itself; without std::move the vector would be
    // copied.
    return std::move(builder.segments);
}

QPainterPath SvgPathGeometry::ToPainterPath(QStringView data)
{
    QPainterPath path;
    for (const PathSegment& segment : Segments(data)) {
        switch (segment.kind) {
        case PathSegment::Move: path.moveTo(segment.end); break;
        case PathSegment::Line: path.lineTo(segment.end); break;
        case PathSegment::Cubic: path.cubicTo(segment.c1, segment.c2, segment.end); break;
        // Qt puts the current point at (0, 0) after a close, so drawing on from the subpath's
        // start relies on the move that Builder::Add inserts.
        case PathSegment::Close: path.closeSubpath(); break;
        }
    }
    return path;
}

} // namespace Quorbel::Svg
