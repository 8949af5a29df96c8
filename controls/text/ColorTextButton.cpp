#include "controls/text/ColorTextButton.h"
#include "texts/TextDirection.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Quorbel {

namespace {

double Luminance(const QColor& colour)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text's colour where it reads on what it is drawn on (4.5 : 1);
// otherwise mixed towards white or black, whichever stands out more there,
// until it does. The colours come from the service.
QColor Readable(const QColor& text, const QColor& under)
{
    constexpr double Enough = 4.5;
    if (Contrast(text, under) >= Enough)
        return text;
    const QColor extreme = Contrast(Qt::white, under) >= Contrast(Qt::black, under) ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        const QColor mixed = QColor::fromRgbF(text.redF() + (extreme.redF() - text.redF()) * t,
                                              text.greenF() + (extreme.greenF() - text.greenF()) * t,
                                              text.blueF() + (extreme.blueF() - text.blueF()) * t);
        if (Contrast(mixed, under) >= Enough)
            return mixed;
    }
    return extreme;
}

} // namespace

ColorTextButton::ColorTextButton(const QString& text, QColor textColor, QColor background, QWidget* parent)
    : QAbstractButton(parent), m_textColor(textColor), m_background(background)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
}

QSize ColorTextButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * HorizontalPadding, metrics.height() + 2 * VerticalPadding};
}

void ColorTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_background.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawRoundedRect(rect(), 4, 4);
    }
    // Without a fill of its own the text lies on the page's background.
    const QColor under = m_background.alpha() > 0 ? m_background
                         : parentWidget()      ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                                               : palette().color(QPalette::Window);
    painter.setPen(Readable(m_textColor, under));
    // Isolated: a "#tag" keeps its sign in front inside right-to-left text.
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, TextDirection::Isolated(text()));
}

} // namespace Quorbel
