#pragma once

#include "controls/colors/Color.h"

#include <QWidget>

namespace Quorbel::ColorPicker {

class ColorCirculPicker;
class HSBSlider;
class RGBSlider;

// RGB sliders, the hue wheel and HSB sliders kept in step: the wheel's hue
// and saturation go to the HSB sliders and back; its darkness and the HSB
// brightness correspond as darkness = 100 - brightness slider; a colour
// from the wheel rewrites the RGB sliders, and an RGB change moves the wheel.
class FullColorPicker : public QWidget {
    Q_OBJECT

public:
    explicit FullColorPicker(QWidget* parent = nullptr);

    RGBSlider* rgb;
    ColorCirculPicker* circul;
    HSBSlider* hsb;

private:
    // Applies a change to the other side unless it is that side's echo.
    void Exchange(void (FullColorPicker::*apply)(double), double value);
    void SetWheelH(double v);
    void SetWheelS(double v);
    void SetWheelB(double v);
    void SetHsbH(double v);
    void SetHsbS(double v);
    void SetHsbB(double v);
    void circul_ColorChanged(Color c);
    void rgb_Changed(int channel, double value);

    // Set while one side is being brought in step with the other, so that
    // the echo stops there.
    bool ishold = false;
    bool m_exchanging = false;
};

} // namespace Quorbel::ColorPicker
