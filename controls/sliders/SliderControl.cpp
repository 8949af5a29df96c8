/*
 * Puts a title label above a platform slider, starts the slider with the range 0 to 100 and passes
 * its value changes on as a signal of its own. The title also becomes the accessible name of the
 * inner track, and new limits are stored here before they go to the slider.
 */
#include "controls/sliders/SliderControl.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace Quorbel::Controls {

SliderControl::SliderControl(QWidget* parent)
    : QWidget(parent), PropsText(new QLabel(this)), PropsSlider(new Platform::Slider(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 8, 2);
    column->setSpacing(2);
    column->addWidget(PropsText);
    column->addWidget(PropsSlider);
    PropsSlider->SetMinimum(m_minValue);
    PropsSlider->SetMaximum(m_maxValue);
    connect(PropsSlider, &Platform::Slider::ValueChanged, this,
            [this](double oldValue, double newValue) { emit OnValueChanged(PropsSlider, oldValue, newValue); });
}

QString SliderControl::Title() const
{
    return PropsText->text();
}

void SliderControl::SetTitle(const QString& title)
{
    PropsText->setText(title);
    // The track is read by the title above it.
    PropsSlider->InnerSlider()->setAccessibleName(title);
}

void SliderControl::SetMaxValue(int value)
{
    // MaxValue() answers from this copy, so it changes together with the slider's limit.
    m_maxValue = value;
    PropsSlider->SetMaximum(value);
}

void SliderControl::SetMinValue(int value)
{
    m_minValue = value;
    PropsSlider->SetMinimum(value);
}

} // namespace Quorbel::Controls
