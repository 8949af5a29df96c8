#include "tests/support/TextContrast.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Quorbel::Testing {

namespace {

double Linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TextContrast MeasureTextContrast(const QImage& image, const QRect& area, double ratio)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const QRect inside = area.intersected(pixels.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[pixels.pixel(x, y)];
    TextContrast measured;
    if (counts.isEmpty())
        return measured;
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    measured.background = QColor::fromRgb(most.key());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double against = ContrastRatio(QColor::fromRgb(it.key()), measured.background);
        measured.bestRatio = std::max(measured.bestRatio, against);
        if (against >= ratio)
            measured.pixelsAtRatio += it.value();
    }
    return measured;
}

QRect AreaInWindow(const QWidget& widget)
{
    const QWidget* window = widget.window();
    const qreal scale = window->devicePixelRatioF();
    const QRect area(widget.mapTo(window, QPoint(0, 0)), widget.size());
    return QRect((area.topLeft() * scale), area.size() * scale);
}

} // namespace Quorbel::Testing
