/*
 * Lays items out in lines that wrap, horizontally or vertically, as a QLayout. Measure computes
 * the space needed and Arrange the places; both work on plain sizes, with Along and Back swapping
 * axes so that one algorithm serves both orientations. Spacing is added to the right and bottom of
 * each non-empty item by DesiredSizes, so callers widen the room by one gap and take it off again
 * afterwards. setGeometry then centres, mirrors and applies the places.
 */
#include "controls/layout/WrapPanel.h"

#include <QGuiApplication>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace Quorbel {

namespace {

// Sizes seen along the panel's orientation: main is the direction lines
// fill, cross the one they stack in.
struct Extent {
    int main = 0;
    int cross = 0;
};

Extent Along(QSize size, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? Extent{size.width(), size.height()}
                                         : Extent{size.height(), size.width()};
}

QSize Back(Extent extent, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? QSize(extent.main, extent.cross) : QSize(extent.cross, extent.main);
}

// QWIDGETSIZE_MAX is Qt's largest widget size and stands here for no limit.
bool Unbounded(int extent)
{
    return extent >= QWIDGETSIZE_MAX;
}

// Moves each line of horizontal places (the places that share a top) right
// by half the room it leaves in a width of `room`.
void CentreLines(QList<QRect>& places, int room)
{
    // Relies on the order Arrange gives, where the items of a line follow one another with equal
    // tops.
    for (qsizetype first = 0; first < places.size();) {
        qsizetype end = first;
        int right = 0;
        while (end < places.size() && places.at(end).top() == places.at(first).top())
            right = std::max(right, places.at(end++).right() + 1);
        // QRect::right() is left + width - 1, hence the + 1 above. A line ending at 70 in a room
        // of 100 moves by 15; one that overflows stays put.
        const int shift = std::max(0, room - right) / 2;
        for (qsizetype k = first; k < end; ++k)
            places[k].translate(shift, 0);
        first = end;
    }
}

} // namespace

WrapPanel::WrapPanel(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

WrapPanel::~WrapPanel()
{
    // The panel owns its items; takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

// In bounded room the result spans the full room along the lines, not just the part used. Three
// items of 40 x 10 in a horizontal room of 100 break after the second, as 80 + 40 > 100, and give
// 100 x 20.
QSize WrapPanel::Measure(const QList<QSize>& desired, QSize available, Qt::Orientation orientation)
{
    if (desired.isEmpty())
        return {0, 0};
    const int room = Along(available, orientation).main;
    const bool unbounded = Unbounded(room);
    int main = 0;
    int widest = 0;
    int cross = 0;
    int thickness = 0;
    for (qsizetype k = 0; k < desired.size(); ++k) {
        const Extent child = Along(desired.at(k), orientation);
        thickness = std::max(thickness, child.cross);
        main += child.main;
        widest = std::max(widest, main);
        // Looking ahead to the next item means a line holds at least one, so an item larger than
        // the room gets a line to itself.
        if (k + 1 < desired.size() && !unbounded && main + Along(desired.at(k + 1), orientation).main > room) {
            main = 0;
            cross += thickness;
            thickness = 0;
        }
    }
    // The loop adds a line's thickness when it breaks; the last line has no break after it.
    cross += thickness;
    // In unbounded room the whole extent would be infinite: the widest line
    // is what the items really take.
    return Back({unbounded ? widest : room, cross}, orientation);
}

// The break test has to match the one in Measure, or the height promised by heightForWidth would
// not fit the lines placed here. Items keep their desired size and are not stretched to the
// thickness of their line.
QList<QRect> WrapPanel::Arrange(const QList<QSize>& desired, QSize final, Qt::Orientation orientation)
{
    const int room = Along(final, orientation).main;
    QList<QRect> places;
    places.reserve(desired.size());
    Extent position;
    int thickness = 0;
    for (qsizetype k = 0; k < desired.size(); ++k) {
        const Extent child = Along(desired.at(k), orientation);
        // The size serves as a point here: width is x, height is y.
        const QSize at = Back(position, orientation);
        places.append(QRect(QPoint(at.width(), at.height()), desired.at(k)));
        thickness = std::max(thickness, child.cross);
        position.main += child.main;
        if (k + 1 < desired.size() && position.main + Along(desired.at(k + 1), orientation).main > room) {
            position.main = 0;
            position.cross += thickness;
            thickness = 0;
        }
    }
    return places;
}

void WrapPanel::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

// The item leaves the list without being deleted; the caller takes it over.
QLayoutItem* WrapPanel::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

// Empty items, such as hidden widgets, stay in the list as 0 x 0 so that its indexes keep matching
// m_items, which setGeometry relies on.
QList<QSize> WrapPanel::DesiredSizes() const
{
    QList<QSize> sizes;
    sizes.reserve(m_items.size());
    const int gap = Gap();
    for (const QLayoutItem* item : m_items)
        sizes.append(item->isEmpty() ? QSize(0, 0) : item->sizeHint() + QSize(gap, gap));
    return sizes;
}

// The spacing after the last item of a line and below the last line is not
// room the panel needs: each measure gives it back.

int WrapPanel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // Two items 45 wide with a gap of 10 count as 55 + 55 = 110, which fits a width of 100 once
    // the gap is added.
    const QSize inner = Measure(DesiredSizes(), QSize(width - margins.left() - margins.right() + Gap(), QWIDGETSIZE_MAX),
                                m_orientation);
    return std::max(0, inner.height() - Gap()) + margins.top() + margins.bottom();
}

QSize WrapPanel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // With no limit on either axis nothing wraps, so the hint is a single line. The max below
    // keeps an empty panel from giving a negative size.
    const QSize inner = Measure(DesiredSizes(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), m_orientation);
    return QSize(std::max(0, inner.width() - Gap()), std::max(0, inner.height() - Gap())) +
           QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize WrapPanel::minimumSize() const
{
    QSize smallest(0, 0);
    // The largest single item is enough, since the lines can wrap down to one item each.
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty())
            smallest = smallest.expandedTo(item->sizeHint());
    const QMargins margins = contentsMargins();
    return smallest + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void WrapPanel::setGeometry(const QRect& rect)
{
    // The base class records the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    const QRect inner = rect.marginsRemoved(contentsMargins());
    const int gap = Gap();
    QList<QRect> places = Arrange(DesiredSizes(), inner.size() + QSize(gap, gap), m_orientation);
    // Each line's right end includes its trailing gap, and so does the room passed here, so the
    // two cancel out and the visible items are centred.
    if (m_centresLines && m_orientation == Qt::Horizontal)
        CentreLines(places, inner.width() + gap);
    const Qt::LayoutDirection direction =
        parentWidget() ? parentWidget()->layoutDirection() : QGuiApplication::layoutDirection();
    for (qsizetype k = 0; k < m_items.size(); ++k) {
        const QRect place = places.at(k).adjusted(0, 0, -gap, -gap).translated(inner.topLeft());
        // In a right-to-left layout the place is mirrored within inner: x 0, width 30 in a width
        // of 100 moves to x 70. Vertical panels are not mirrored.
        m_items.at(k)->setGeometry(m_orientation == Qt::Horizontal ? QStyle::visualRect(direction, inner, place) : place);
    }
}

} // namespace Quorbel
