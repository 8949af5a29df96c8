#pragma once

#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace Quorbel::Editor::Testing {

// The middle of a slider's handle, where a press grabs it.
inline QPoint SliderHandle(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

} // namespace Quorbel::Editor::Testing
