#pragma once

#include "controls/colors/Color.h"
#include "controls/colors/RGBColor.h"

#include <QGradientStops>
#include <QWidget>

namespace Quorbel::ColorPicker {

class ColorTrack;

// Red, green and blue sliders (0..255) whose tracks show the colour each
// position gives with the two other channels. A colour pushed in by the
// picker dialog (RGBSliderChange) is shown; after it the page reports no
// onChanged until the user works it again.
class RGBSlider : public QWidget {
    Q_OBJECT

public:
    explicit RGBSlider(QWidget* parent = nullptr);

    double R() const { return r; }
    double G() const { return g; }
    double B() const { return b; }
    // Clamp to 0..255, store and report the channel and move its slider;
    // neither onChanged nor a repaint.
    void SetR(double v);
    void SetG(double v);
    void SetB(double v);

    void SetRed(double value);
    void SetGreen(double value);
    void SetBlue(double value);

    void RedPlusClick() { Step(reds, 1); }
    void RedMinusClick() { Step(reds, -1); }
    void GreenPlusClick() { Step(greens, 1); }
    void GreenMinusClick() { Step(greens, -1); }
    void BluePlusClick() { Step(blues, 1); }
    void BlueMinusClick() { Step(blues, -1); }

    // Shows a colour pushed in by the picker dialog.
    void ColorPickerDialog_SliderChange(QObject* sender, const RGBColor& e);

    bool EventFromCircle = false;
    ColorTrack* reds;
    ColorTrack* greens;
    ColorTrack* blues;
    const QGradientStops& RedGrad() const;
    const QGradientStops& GreenGrad() const;
    const QGradientStops& BlueGrad() const;

signals:
    void RChanged(double newValue);
    void GChanged(double newValue);
    void BChanged(double newValue);
    void onChanged(const Quorbel::ColorPicker::RGBColor& color);

private:
    void RGB_PointerPressed(ColorTrack* track);
    void Step(ColorTrack* track, double by);
    void Store(double& field, double v, ColorTrack* track, void (RGBSlider::*changed)(double));
    void Report();
    void Paint(ColorTrack* track);

    double r = 0;
    double g = 0;
    double b = 0;
};

} // namespace Quorbel::ColorPicker
