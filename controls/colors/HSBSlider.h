#pragma once

#include "controls/colors/HSBColor.h"

#include <QGradientStops>
#include <QWidget>

namespace Quorbel::ColorPicker {

class ColorTrack;

// Hue, saturation and brightness sliders whose tracks show, along their
// length, the colour each position gives with the two other values. The
// brightness slider runs 0..100 and the stored brightness b is its half, the
// HSL lightness in percent (so the page spans black to the pure colour).
// A colour pushed in by the picker dialog (HSBSliderChange) is shown; after it
// the page reports no onChanged until the user works it again.
class HSBSlider : public QWidget {
    Q_OBJECT

public:
    explicit HSBSlider(QWidget* parent = nullptr);

    double H() const { return h; }
    double S() const { return s; }
    double B() const { return b; }
    // The setters store and report a component (HChanged …) and move its
    // slider; they neither raise onChanged nor repaint the tracks. H wraps
    // into 0..360, S is clamped to 0..100, B (on the slider's 0..100 scale)
    // is clamped and stored halved.
    void SetH(double v);
    void SetS(double v);
    void SetB(double v);

    // Apply a slider value: store it, raise onChanged (unless the last
    // colour was pushed in) and repaint the two other tracks.
    void SetHue(double value);
    void SetSaturation(double value);
    void SetBrigthness(double value);

    void HplusClick() { Step(hs, 1); }
    void HminusClick() { Step(hs, -1); }
    void SplusClick() { Step(ss, 1); }
    void SminusClick() { Step(ss, -1); }
    void BplusClick() { Step(bs, 1); }
    void BminusClick() { Step(bs, -1); }

    // Shows a colour pushed in by the picker dialog.
    void ColorPickerDialog_HSBSliderChange(QObject* sender, const HSBColor& e);

    bool EventFromCircle = false;
    ColorTrack* hs;
    ColorTrack* ss;
    ColorTrack* bs;
    const QGradientStops& HGrad() const;
    const QGradientStops& SGrad() const;
    const QGradientStops& BGrad() const;

signals:
    void HChanged(double newValue);
    void SChanged(double newValue);
    void BChanged(double newValue);
    void onChanged(const Quorbel::ColorPicker::HSBColor& color);

private:
    void Slider_PointerPressed(ColorTrack* track);
    void Step(ColorTrack* track, double by);
    void Report();
    void PaintHue();
    void PaintSaturation();
    void PaintBrightness();

    double h = 0;
    double s = 0;
    double b = 0;
};

} // namespace Quorbel::ColorPicker
