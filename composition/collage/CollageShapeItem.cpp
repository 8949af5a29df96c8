/*
 * Builds the outline of a collage cell, fits a photo into it and paints both. A new border, radius
 * or photo runs through setnewpts, which scales the template polygon, applies the handles' edge
 * moves, insets the edges, then has setradius round the corners and SetBounds place the photo.
 * Zoom and shift leave the outline alone, but their plain setters only store the value, so
 * SetBounds must follow them. In the arrays here edge i runs from vertex i to the next one,
 * wrapping round, and the angle formulas rely on the counter-clockwise order.
 */
#include "composition/collage/CollageShapeItem.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Quorbel::Editor::Collage {
namespace {

constexpr double Pi = std::numbers::pi;
// The add-photo mark is drawn in a square of this side.
constexpr double IconSide = 60;
// The outline colour of a cell.
const QColor StrokeColor(0, 196, 245);

double Cot(double x)
{
    return 1.0 / std::tan(x);
}

// Edge directions and half inner angles of a polygon.
void Angles(const std::vector<QPointF>& p, std::vector<double>& angles, std::vector<double>& halves)
{
    const size_t n = p.size();
    angles.assign(n, 0);
    halves.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const QPointF& next = p[(i + 1) % n];
        angles[i] = std::atan2(next.y() - p[i].y(), next.x() - p[i].x());
    }
    for (size_t i = 0; i < n; ++i) {
        // The previous edge turned by Pi points back from vertex i, so the difference is the inner
        // angle, or its complement to a full turn where atan2 wraps; the next test folds that
        // back. A square's corner may give 2 * Pi - Pi / 2 = 3 * Pi / 2, which folds to Pi / 2 and
        // a half of Pi / 4.
        double d = std::abs(angles[i] - (angles[(i + n - 1) % n] + Pi));
        if (d > Pi)
            d = 2 * Pi - d;
        halves[i] = d / 2;
    }
}

// p moved along its corner's bisector so that both edges move inward by by.
QPointF Inset(QPointF p, double angle, double half, double by)
{
    // Dividing by sin(half) turns the edge distance into the distance along the bisector. For a
    // square's corner at (0, 0) whose edge runs down the screen (angle Pi / 2, half Pi / 4), by =
    // 10 gives (10, 10).
    return {p.x() + std::cos(half - angle) * by / std::sin(half), p.y() - std::sin(half - angle) * by / std::sin(half)};
}

std::vector<double> Lengths(const std::vector<QPointF>& p)
{
    std::vector<double> lengths(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        const QPointF d = p[(i + 1) % p.size()] - p[i];
        lengths[i] = std::hypot(d.x(), d.y());
    }
    return lengths;
}

// The further inset at which each edge shrinks to a point.
std::vector<double> Collapse(const std::vector<double>& lengths, const std::vector<double>& halves, double keep)
{
    // An inset by d shortens an edge by d times the sum of the cotangents at its ends, so this
    // solves for the d that leaves keep pixels. A square of side 300 gives 300 / 2 = 150 for keep
    // 0 and 100 for keep 100.
    const size_t n = lengths.size();
    std::vector<double> r(n);
    for (size_t i = 0; i < n; ++i)
        r[i] = (lengths[i] - keep) / (Cot(halves[i]) + Cot(halves[(i + 1) % n]));
    return r;
}

} // namespace

CollageShapeItem::CollageShapeItem(const std::vector<QPointF>& outline, QSizeF size, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_size(size)
{
    m_pts.reserve(outline.size());
    for (const QPointF& p : outline)
        m_pts.emplace_back(p.x() * size.width(), p.y() * size.height());
    // Taken from the bare template polygon, so border and handle moves do not shift it.
    m_centerpoint = GetCanter(m_pts);
    setAcceptHoverEvents(true);
    setnewpts();
}

// Shrinks the whole template about the canvas centre, which makes the outer margin as wide as the
// gaps. With width 1000 and border 10, x = 0 becomes 10 here and 20 after the inset, while two
// cells sharing an edge each retreat 10 from it and also leave 20.
QPointF CollageShapeItem::getpoint(QPointF p) const
{
    const QPointF c(m_size.width() / 2, m_size.height() / 2);
    return {c.x() + (p.x() - c.x()) * (1 - 2 * m_border / m_size.width()),
            c.y() + (p.y() - c.y()) * (1 - 2 * m_border / m_size.height())};
}

void CollageShapeItem::setnewpts()
{
    const size_t n = m_pts.size();
    if (n < 3)
        return;
    m_newpts.resize(n);
    std::transform(m_pts.begin(), m_pts.end(), m_newpts.begin(), [this](QPointF p) { return getpoint(p); });
    Angles(m_newpts, m_angles, m_bisectors);
    // A positive Value moves edge k inward by that many pixels: both its ends slide along the
    // neighbouring edges, and dividing by the sine of the full corner angle makes the
    // perpendicular distance exact. Edges stay parallel, so the angles computed above remain
    // valid. The pointers are read on every recompute and must still be alive then.
    for (const DeformerHelper* helper : DeformerHelpers) {
        const size_t k = static_cast<size_t>(helper->Number) % n;
        const size_t j = (k + 1) % n;
        const double before = m_angles[(k + n - 1) % n];
        const double v = helper->Value;
        m_newpts[k] -= QPointF(std::cos(before), std::sin(before)) * v / std::sin(2 * m_bisectors[k]);
        m_newpts[j] += QPointF(std::cos(m_angles[j]), std::sin(m_angles[j])) * v / std::sin(2 * m_bisectors[j]);
    }
    for (size_t i = 0; i < n; ++i)
        m_newpts[i] = Inset(m_newpts[i], m_angles[i], m_bisectors[i], m_border);
    m_lenghts = Lengths(m_newpts);
    const std::vector<double> first = Collapse(m_lenghts, m_bisectors, 0);
    m_minrad = *std::min_element(first.begin(), first.end());
    const std::vector<double> usable = Collapse(m_lenghts, m_bisectors, 100);
    // Border costs a cell twice, through its own inset and through the scaling in getpoint; the
    // divisor accounts for both. A cell filling a 1000 by 1000 canvas at border 0 has minrad 500
    // and 450 usable, giving 450 / 2 = 225: scaling leaves 550, the inset 100.
    m_maxBorder = *std::min_element(usable.begin(), usable.end()) / (1 + 2 * m_minrad / m_size.width());
    setradius();
}

void CollageShapeItem::setradius()
{
    // Must come before m_outline changes, because boundingRect is derived from it.
    prepareGeometryChange();
    const size_t n = m_newpts.size();
    // The radius is a share of the inset at which the first edge vanishes, so neighbouring arcs
    // can meet but not overlap. In a square of side 100, minrad is 50; a share of 0.5 gives radius
    // 25 and leaves 50 straight pixels per side.
    const double rr = m_minrad * m_krad;
    QPainterPath path;
    const auto along = [this](size_t i, double t) {
        return m_newpts[i] + QPointF(std::cos(m_angles[i]), std::sin(m_angles[i])) * t;
    };
    path.moveTo(along(0, rr * Cot(m_bisectors[0])));
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const double t = rr * Cot(m_bisectors[j]);
        const QPointF lineEnd = m_newpts[i] + QPointF(std::cos(m_angles[i]), std::sin(m_angles[i])) * (m_lenghts[i] - t);
        path.lineTo(lineEnd);
        const QPointF arcEnd = along(j, t);
        if (rr <= 0) {
            path.lineTo(arcEnd);
            continue;
        }
        // The corner's circle touches both edges; its centre lies on the bisector.
        const QPointF centre = Inset(m_newpts[j], m_angles[j], m_bisectors[j], rr);
        const auto angleOf = [&centre](QPointF p) {
            // QPainterPath measures angles counter-clockwise with y up, hence the negated y.
            return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180 / Pi;
        };
        const double start = angleOf(lineEnd);
        double sweep = angleOf(arcEnd) - start;
        // Bringing the sweep into (-180, 180] makes the arc take the short way round the corner.
        while (sweep > 180)
            sweep -= 360;
        while (sweep <= -180)
            sweep += 360;
        path.arcTo(QRectF(centre.x() - rr, centre.y() - rr, 2 * rr, 2 * rr), start, sweep);
    }
    path.closeSubpath();
    m_outline = path;
    SetBounds();
}

QPointF CollageShapeItem::GetCanter(const std::vector<QPointF>& polygon)
{
    if (polygon.empty())
        return {};
    if (polygon.size() < 3) {
        QPointF sum;
        for (const QPointF& p : polygon)
            sum += p;
        return sum / static_cast<double>(polygon.size());
    }
    std::vector<double> angles;
    std::vector<double> halves;
    Angles(polygon, angles, halves);
    const std::vector<double> r = Collapse(Lengths(polygon), halves, 0);
    const double rho = *std::min_element(r.begin(), r.end());
    std::vector<QPointF> left;
    // An edge that collapses at rho merges its two ends, so its start is dropped and its end kept.
    // At least one vertex goes each round, which ends the recursion. A 200 by 100 rectangle has
    // rho 50 and keeps two points, 50 in from the short sides, whose middle is (100, 50).
    for (size_t i = 0; i < polygon.size(); ++i)
        if (std::abs(rho - r[i]) >= 0.001)
            left.push_back(Inset(polygon[i], angles[i], halves[i], rho));
    if (left.empty())
        return Inset(polygon[0], angles[0], halves[0], rho);
    if (left.size() == 1)
        return left[0];
    if (left.size() == 2)
        return (left[0] + left[1]) / 2;
    return GetCanter(left);
}

std::pair<double, double> CollageShapeItem::GetMaxDeform(int k) const
{
    const size_t n = m_newpts.size();
    const size_t i = static_cast<size_t>(k) % n;
    const double theta = 2 * m_bisectors[i];
    const double thetaNext = 2 * m_bisectors[(i + 1) % n];
    // Moving edge i inward by v changes its length by v times this sum of cotangents, now of the
    // full angles. The lengths already include the present handle moves, so the range counts from
    // where the edge is now.
    const double a = (m_lenghts[i] - 99) / (Cot(theta) + Cot(thetaNext));
    // The two neighbours each lose v / sin of the shared corner. In a cell 300 wide and 400 high,
    // the left edge can go in by 300 - 100 = 200.
    const double b = std::min(std::sin(thetaNext) * (m_lenghts[(i + 1) % n] - 100),
                              std::sin(theta) * (m_lenghts[(i + n - 1) % n] - 100));
    // A positive a means the edge shrinks on its way in, so a is an upper limit; otherwise it
    // shrinks on its way out and a is the lower one.
    if (a > 0)
        return {std::numeric_limits<double>::lowest(), std::min(a, b)};
    return {a, b};
}

void CollageShapeItem::SetBorder(double border)
{
    m_border = border;
    setnewpts();
}

void CollageShapeItem::SetRadius(double radius)
{
    m_krad = std::clamp(radius, 0.0, 1.0);
    setnewpts();
}

void CollageShapeItem::SetBitmapSource(QImage picture)
{
    m_picture.Image = std::move(picture);
    if (m_picture.Image.isNull()) {
        // A ratio of 0 marks the cell as empty for SetBounds. File and OriginSource are not reset
        // here.
        m_acseptRotio = 0;
        m_picture.Rotation = 0;
        m_picture.TranslateY = 0;
        m_picture.TranslateX = 0;
        m_picture.Zoom = 1;
        m_picture.Mirrored = false;
    } else {
        m_acseptRotio = double(m_picture.Image.height()) / m_picture.Image.width();
    }
    setnewpts();
}

void CollageShapeItem::SetPicture(CellPicture picture)
{
    m_picture = std::move(picture);
    m_picture.TranslateX = std::clamp(m_picture.TranslateX, -1.0, 1.0);
    m_picture.TranslateY = std::clamp(m_picture.TranslateY, -1.0, 1.0);
    m_picture.Zoom = std::clamp(m_picture.Zoom, 1.0, 5.0);
    QImage image = m_picture.Image;
    // The placement is set before the image, because SetBitmapSource keeps it for a real picture,
    // resets it for a null one and then recomputes everything.
    SetRotation(m_picture.Rotation);
    SetBitmapSource(std::move(image));
}

void CollageShapeItem::SetTranslateX(double value)
{
    m_picture.TranslateX = std::clamp(value, -1.0, 1.0);
}

void CollageShapeItem::SetTranslateY(double value)
{
    m_picture.TranslateY = std::clamp(value, -1.0, 1.0);
}

void CollageShapeItem::SetZoom(double value)
{
    m_picture.Zoom = std::clamp(value, 1.0, 5.0);
}

void CollageShapeItem::SetRotation(double degrees)
{
    // The second fmod brings negative turns into 0 to 360, with 360 excluded: -90 becomes 270.
    m_picture.Rotation = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    update();
}

void CollageShapeItem::Scale(double factor)
{
    SetZoom(m_picture.Zoom * factor);
    SetBounds();
}

void CollageShapeItem::StepRotation(int wheelDelta)
{
    SetRotation(wheelDelta > 0 ? m_picture.Rotation - 10 : m_picture.Rotation + 10);
    SetBounds();
}

void CollageShapeItem::Rotate()
{
    // Counts the full quarters already turned, then goes one further back: 100 snaps to 90 and
    // ends at 0, while 0 ends at 270.
    const double quarters = std::trunc(m_picture.Rotation / -90);
    SetRotation(quarters * -90 - 90);
    SetBounds();
}

void CollageShapeItem::Mirror()
{
    m_picture.Mirrored = !m_picture.Mirrored;
    // Shift and turn change sign too, so the visible view is reflected as a whole and not just the
    // photo within its old placement.
    SetTranslateX(-m_picture.TranslateX);
    SetRotation(-m_picture.Rotation);
    SetBounds();
}

void CollageShapeItem::ManipulationDelta(QPointF translation, double scale, double rotationDegrees)
{
    const QRectF bounds = m_outline.boundingRect();
    // The finger moves the photo in the turned frame the photo is drawn in.
    const QPointF d = QTransform().rotate(-m_picture.Rotation).map(translation);
    // The shift range of -1 to 1 spans the photo's overhang, so with 200 pixels of overhang a drag
    // of 50 adds 0.5. Without overhang there is nothing to shift, and the division is skipped.
    if (m_pictureRect.width() - bounds.width() > 0)
        SetTranslateX(m_picture.TranslateX + d.x() / (m_pictureRect.width() - bounds.width()) * 2.0);
    if (m_pictureRect.height() - bounds.height() > 0)
        SetTranslateY(m_picture.TranslateY + d.y() / (m_pictureRect.height() - bounds.height()) * 2.0);
    SetZoom(scale * m_picture.Zoom);
    SetRotation(rotationDegrees + m_picture.Rotation);
    SetBounds();
}

void CollageShapeItem::SetBounds()
{
    if (m_acseptRotio == 0) {
        const QPointF c = GetCanter(m_newpts);
        m_iconPosition = {c.x() - IconSide / 2, c.y() - IconSide / 2};
        update();
        return;
    }
    const QRectF b = m_outline.boundingRect();
    QRectF r = b;
    if (b.width() <= 0 || b.height() <= 0) {
        m_pictureRect = b;
        update();
        return;
    }
    // Fits the photo so that it covers the cell's bounds at zoom 1. A cell 200 wide and 400 high
    // with a photo ratio of 0.75 takes height 400 and width 533.
    if (b.height() / b.width() > m_acseptRotio) {
        r.setHeight(b.height() * m_picture.Zoom);
        r.setWidth(r.height() / m_acseptRotio);
    } else {
        r.setWidth(b.width() * m_picture.Zoom);
        r.setHeight(r.width() * m_acseptRotio);
    }
    const double dx = (r.width() - b.width()) / 2;
    const double dy = (r.height() - b.height()) / 2;
    // Shift 0 centres the photo, 1 aligns its left and top edges with the cell's, -1 its right and
    // bottom edges.
    r.moveTo(b.x() - (1 - m_picture.TranslateX) * dx, b.y() - (1 - m_picture.TranslateY) * dy);
    m_pictureRect = r;
    update();
}

void CollageShapeItem::SetGhostVisible(bool visible)
{
    m_ghost = visible;
    prepareGeometryChange();
    update();
}

void CollageShapeItem::SetIsSelected(bool selected)
{
    m_selected = selected;
    // Raised above its neighbours so they do not cover the selection stroke; Z keeps the level to
    // return to.
    setZValue(selected ? SelectedZ : Z);
    update();
}

void CollageShapeItem::PaintContent(QPainter& painter, bool placeholder) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (HasPicture()) {
        const QPointF pivot = m_outline.boundingRect().center();
        QTransform turn;
        turn.translate(pivot.x(), pivot.y());
        turn.rotate(m_picture.Rotation);
        turn.translate(-pivot.x(), -pivot.y());
        QTransform mirror;
        if (m_picture.Mirrored) {
            const double cx = m_pictureRect.center().x();
            mirror.translate(cx, 0).scale(-1, 1).translate(-cx, 0);
        }
        // The clip is set before the transform, so the outline stays still while the photo turns
        // inside it.
        painter.setClipPath(m_outline, Qt::IntersectClip);
        // Qt applies the leftmost matrix first: mirror about the photo's middle, turn about the
        // cell's middle, then the painter's own mapping.
        painter.setTransform(mirror * turn * painter.transform());
        painter.drawImage(m_pictureRect, m_picture.Image);
    } else if (placeholder) {
        painter.fillPath(m_outline, Qt::black);
        const QRectF icon(m_iconPosition, QSizeF(IconSide, IconSide));
        painter.setPen(QPen(Qt::white, 4));
        painter.drawEllipse(icon.adjusted(4, 4, -4, -4));
        const QPointF c = icon.center();
        painter.drawLine(c - QPointF(14, 0), c + QPointF(14, 0));
        painter.drawLine(c - QPointF(0, 14), c + QPointF(0, 14));
    }
    painter.restore();
}

QRectF CollageShapeItem::boundingRect() const
{
    // Leaves room for the selection stroke, which is centred on the outline and so reaches beyond
    // it.
    const QRectF outline = m_outline.boundingRect().adjusted(-SelectedStroke, -SelectedStroke, SelectedStroke, SelectedStroke);
    return m_ghost ? outline.united(m_pictureRect) : outline;
}

void CollageShapeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Drawn first, so the clipped photo lies over it at full strength.
    if (m_ghost && HasPicture()) {
        painter->save();
        painter->setOpacity(0.5);
        painter->drawImage(m_pictureRect, m_picture.Image);
        painter->restore();
    }
    PaintContent(*painter, true);
    if (m_selected) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(StrokeColor, SelectedStroke));
        painter->drawPath(m_outline);
        painter->restore();
    }
}

} // namespace Quorbel::Editor::Collage
