#include "tests/support/TextContrast.h"

#include <QAbstractButton>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include <utility>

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

std::vector<std::string> UnreadableTexts(QWidget& root, int readablePixels, double ratio)
{
    std::vector<std::pair<QWidget*, QString>> texts;
    std::vector<std::pair<QAbstractButton*, QIcon>> icons;
    const auto shown = [&root](const QWidget* widget) {
        return widget->isVisible() && !widget->visibleRegion().isEmpty() && (widget == &root || root.isAncestorOf(widget));
    };
    // A label whose own child lies over all of it (a card's picture over its
    // title) shows no text.
    const auto covered = [](const QLabel* label) {
        for (const QWidget* child : label->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisible() && child->geometry().contains(label->rect()))
                return true;
        return false;
    };
    for (QLabel* label : root.findChildren<QLabel*>())
        if (shown(label) && !label->text().trimmed().isEmpty() && !covered(label))
            texts.emplace_back(label, label->text());
    // A disabled control's text is exempt: it is not there to be read.
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        if (shown(button) && button->isEnabled() && !button->text().trimmed().isEmpty()) {
            texts.emplace_back(button, button->text());
            icons.emplace_back(button, button->icon());
            button->setIcon(QIcon());
        }
    if (texts.empty())
        return {"no text shown under " + root.objectName().toStdString()};
    QWidget* window = root.window();
    window->repaint();
    const QImage grab = window->grab().toImage();
    for (const auto& [button, icon] : icons)
        button->setIcon(icon);
    std::vector<std::string> unreadable;
    const qreal scale = window->devicePixelRatioF();
    for (const auto& [widget, text] : texts) {
        // Only the part of the widget that its parents leave on screen.
        const QRect part = widget->visibleRegion().boundingRect();
        const QRect area(widget->mapTo(window, part.topLeft()) * scale, part.size() * scale);
        const TextContrast measured = MeasureTextContrast(grab, area, ratio);
        if (measured.pixelsAtRatio < readablePixels)
            unreadable.push_back(QStringLiteral("%1 \"%2\": %3 pixels at %4 : 1 on %5, best %6 : 1")
                                     .arg(widget->objectName(), text.left(40))
                                     .arg(measured.pixelsAtRatio)
                                     .arg(ratio)
                                     .arg(measured.background.name())
                                     .arg(measured.bestRatio, 0, 'f', 2)
                                     .toStdString());
    }
    return unreadable;
}

} // namespace Quorbel::Testing
