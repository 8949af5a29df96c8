/*
 * Presents a double range through an inner QSlider that counts whole steps from the minimum.
 * m_value holds the actual value: the setters change fields and SyncInner passes them to the inner
 * slider, while a user's move arrives in OnInnerMoved and ends in SetValue. m_syncing separates
 * the two directions; without it, updating the inner slider would round a value set in code to a
 * step.
 */
#include "platform/ui/Slider.h"

#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <stdexcept>

namespace Quorbel::Platform {

namespace {

// The inner slider counts in whole steps; a range of more steps than this is
// moved in coarser steps (the value set in code stays exact).
constexpr int MaxSteps = 1'000'000;

double Positive(double value, const char* what)
{
    // The negated comparison also catches NaN, which a plain value <= 0 would let through.
    if (!(value > 0) || !std::isfinite(value))
        throw std::invalid_argument(std::string("Slider: ") + what + " must be positive");
    return value;
}

} // namespace

Slider::Slider(QWidget* parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    auto* layout = new QVBoxLayout(this); // owned by this widget
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_slider);
    setFocusProxy(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &Slider::OnInnerMoved);
    SyncInner();
}

Qt::Orientation Slider::Orientation() const { return m_slider->orientation(); }

void Slider::SetOrientation(Qt::Orientation orientation) { m_slider->setOrientation(orientation); }

void Slider::SetMinimum(double minimum)
{
    m_minimum = minimum;
    // A minimum above the maximum drags the maximum along: 150 on a range of 0 to 100 gives 150 to
    // 150. std::clamp in SetValue needs the ends in order.
    m_maximum = std::max(m_maximum, m_minimum);
    Coerce();
}

void Slider::SetMaximum(double maximum)
{
    m_maximum = std::max(maximum, m_minimum);
    Coerce();
}

void Slider::SetValue(double value)
{
    // std::clamp would return NaN unchanged, since comparisons with it are false.
    if (std::isnan(value))
        throw std::invalid_argument("Slider: the value is not a number");
    const double old = m_value;
    m_value = std::clamp(value, m_minimum, m_maximum);
    // Runs even if the value is unchanged, because Coerce relies on it to hand a new range to the
    // inner slider.
    SyncInner();
    if (m_value != old)
        emit ValueChanged(old, m_value);
}

void Slider::SetStepFrequency(double step)
{
    m_stepFrequency = Positive(step, "the step frequency");
    SyncInner();
}

void Slider::SetSmallChange(double change)
{
    m_smallChange = Positive(change, "the small change");
    SyncInner();
}

void Slider::SetLargeChange(double change)
{
    m_largeChange = Positive(change, "the large change");
    SyncInner();
}

void Slider::Coerce() { SetValue(m_value); }

int Slider::StepCount() const
{
    // Rounds up so that a remainder gets a step of its own: 0 to 10 by 3 gives 4. Subtracting 1e-9
    // stops rounding error just above a whole number from adding another.
    const double steps = std::ceil((m_maximum - m_minimum) / m_stepFrequency - 1e-9);
    return static_cast<int>(std::clamp(steps, 0.0, static_cast<double>(MaxSteps)));
}

double Slider::StepSize() const
{
    const int steps = StepCount();
    // For 0 to 10 by 3 the quotient 2.5 loses to the frequency 3. When MaxSteps limits the count
    // the quotient wins: 0 to 2,000,000 by 1 moves in steps of 2. The result is above zero even
    // for an empty range, so SyncInner can divide by it.
    return std::max(steps > 0 ? (m_maximum - m_minimum) / steps : 1, m_stepFrequency);
}

void Slider::SyncInner()
{
    const int steps = StepCount();
    const double perStep = StepSize();
    // Set before setRange, which can itself clamp the inner position and emit valueChanged.
    m_syncing = true;
    m_slider->setRange(0, steps);
    // At least 1, so the arrow keys still move the slider when a small change of 0.2 at a step of
    // 1 rounds to 0.
    m_slider->setSingleStep(std::max(1, static_cast<int>(std::lround(m_smallChange / perStep))));
    m_slider->setPageStep(std::max(1, static_cast<int>(std::lround(m_largeChange / perStep))));
    m_slider->setValue(static_cast<int>(std::lround((m_value - m_minimum) / perStep)));
    m_syncing = false;
}

void Slider::OnInnerMoved(int position)
{
    if (m_syncing)
        return;
    const int steps = StepCount();
    // The last step may be shorter: the far end is the maximum itself.
    SetValue(position >= steps ? m_maximum : m_minimum + position * StepSize());
}

} // namespace Quorbel::Platform
