#include "shell/popups/FootBar.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace Quorbel {

namespace {
constexpr const char* MarkProperty = "quorbelFootBar";
// A bar whose bottom ends this close above the foot line still lies along it.
constexpr int FootSlack = 2;

// The bar's top, in the area's coordinates, where it shows along the line
// `foot` of the area (its bottom there).
std::optional<int> TopAlong(const QWidget& bar, const QWidget& area, int foot)
{
    if (!bar.isVisible() || bar.height() <= 0)
        return std::nullopt;
    const int top = area.mapFromGlobal(bar.mapToGlobal(QPoint(0, 0))).y();
    if (top + bar.height() < foot - FootSlack || top >= foot)
        return std::nullopt;
    return top;
}
} // namespace

void FootBar::Mark(QWidget& bar)
{
    bar.setProperty(MarkProperty, true);
}

QList<QWidget*> FootBar::Marked(const QWidget& area)
{
    QList<QWidget*> bars;
    for (QWidget* const widget : area.window()->findChildren<QWidget*>())
        if (widget->property(MarkProperty).toBool())
            bars.append(widget);
    return bars;
}

int FootBar::Height(const QWidget& area)
{
    // Bars stack: one that lies along the top of another (a panel over the
    // tabs) counts as well.
    const QList<QWidget*> bars = Marked(area);
    int foot = area.height();
    for (bool rose = true; rose;) {
        rose = false;
        for (const QWidget* const bar : bars)
            if (const std::optional<int> top = TopAlong(*bar, area, foot); top && *top < foot) {
                foot = std::max(0, *top);
                rose = true;
            }
    }
    return area.height() - foot;
}

} // namespace Quorbel
