/*
 * Keeps a double value in step with an integer QSlider and a text label. User moves and calls from
 * code both go through SetValue, which clamps, skips an equal value, updates the display and then
 * emits ValueChanged.
 */
#include "composition/draw/brush/TitledSliderControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace Quorbel::Draw::Brush {

TitledSliderControl::TitledSliderControl(QWidget* parent)
    : QWidget(parent), Slider(new QSlider(Qt::Horizontal, this)), m_titleLabel(new QLabel(this)),
      m_valueLabel(new QLabel(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_titleLabel, 0, 0);
    layout->addWidget(m_valueLabel, 0, 1, Qt::AlignRight);
    layout->addWidget(Slider, 1, 0, 1, 2);
    connect(Slider, &QSlider::valueChanged, this, [this](int v) { SetValue(v); });
    SetRange(m_min, m_max);
}

void TitledSliderControl::SetValue(double value)
{
    value = std::clamp(value, m_min, m_max);
    if (value == m_value)
        return;
    m_value = value;
    Show();
    emit ValueChanged(m_value);
}

void TitledSliderControl::SetTitle(const QString& title)
{
    m_title = title;
    Show();
}

void TitledSliderControl::SetUnit(const QString& unit)
{
    m_unit = unit;
    Show();
}

void TitledSliderControl::SetRange(double minimum, double maximum)
{
    m_min = minimum;
    // A maximum below the minimum is raised to it, because std::clamp needs ordered bounds.
    m_max = std::max(minimum, maximum);
    {
        const QSignalBlocker quiet(Slider);
        // Rounding inwards keeps the whole steps inside the bounds: 0.5 to 9.5 gives 1 to 9.
        Slider->setRange(static_cast<int>(std::ceil(m_min)), static_cast<int>(std::floor(m_max)));
    }
    SetValue(m_value);
    Show();
}

void TitledSliderControl::Show()
{
    m_titleLabel->setText(m_title);
    Slider->setAccessibleName(m_title);
    m_valueLabel->setText(QString::number(m_value) + u' ' + m_unit);
    // Without the block, a value of 2.4 would move the QSlider to 2 and come back through SetValue
    // as 2, losing the fraction.
    const QSignalBlocker quiet(Slider);
    Slider->setValue(static_cast<int>(std::lround(m_value)));
}

} // namespace Quorbel::Draw::Brush
