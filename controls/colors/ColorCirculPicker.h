#pragma once

#include "controls/colors/Color.h"
#include "controls/colors/ColorToHSB.h"

#include <QWidget>

namespace Quorbel::ColorPicker {

class HSBCirculPicker;

// Hosts a hue wheel and turns its state into a colour by the mix model. The
// colour setter positions the wheel and never reports; ColorChanged tells
// only changes that come from the wheel.
class ColorCirculPicker : public QWidget {
    Q_OBJECT

public:
    using ColorToHSB = ColorPicker::ColorToHSB;

    explicit ColorCirculPicker(QWidget* parent = nullptr);

    HSBCirculPicker* HSB() const { return m_hsb; }
    ColorPicker::Color ColorValue() const { return color; }
    void SetColorValue(ColorPicker::Color value);

    static std::uint8_t SetWhiteAndBack(std::uint8_t b, double saturation, double darkness);

signals:
    void ColorChanged(Quorbel::ColorPicker::Color newValue);

private:
    void SetForeColor(double pos);
    void SetColor();

    HSBCirculPicker* m_hsb;
    ColorPicker::Color color;
    bool ishold = false;
};

} // namespace Quorbel::ColorPicker
