/*
 * Keeps three colour tracks and the stored hue, saturation and halved brightness in step. A user
 * move or a plus or minus click goes through Slider_PointerPressed to SetHue, SetSaturation or
 * SetBrigthness, which store the value, report the whole colour and repaint the two other tracks.
 * Colours pushed through ColorSliderEvents take the same setters. EventFromCircle decides whether
 * Report raises onChanged.
 */
#include "controls/colors/HSBSlider.h"

#include "controls/colors/ColorSliderEvents.h"
#include "controls/colors/ColorTrack.h"
#include "texts/AppResources.h"

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace Quorbel::ColorPicker {
namespace {

// Seventeen stops from the low to the high end of a track.
template <typename F>
QGradientStops Stops(F colourAt)
{
    QGradientStops stops;
    for (int k = 0; k <= 16; ++k)
        stops.append({k / 16.0, colourAt(k / 16.0).ToQColor()});
    return stops;
}

} // namespace

HSBSlider::HSBSlider(QWidget* parent)
    : QWidget(parent),
      hs(new ColorTrack(QStringLiteral("hs"), AppResources::hue(), 360, this)),
      ss(new ColorTrack(QStringLiteral("ss"), AppResources::saturation(), 100, this)),
      bs(new ColorTrack(QStringLiteral("bs"), AppResources::brightness(), 100, this))
{
    auto* column = new QVBoxLayout(this);
    for (ColorTrack* track : {hs, ss, bs}) {
        column->addWidget(track);
        connect(track, &ColorTrack::UserMoved, this, [this, track] { Slider_PointerPressed(track); });
        connect(track, &ColorTrack::MinusClicked, this, [this, track] { Step(track, -1); });
        connect(track, &ColorTrack::PlusClicked, this, [this, track] { Step(track, 1); });
    }
    connect(&ColorSliderEvents::Instance(), &ColorSliderEvents::HSBSliderChange, this,
            &HSBSlider::ColorPickerDialog_HSBSliderChange);
    // These calls paint the tracks even where the value equals the stored 0 and SetH, SetS or SetB
    // returns early; between them all three gradients get set.
    SetHue(hs->Value());
    SetBrigthness(bs->Value());
    SetSaturation(ss->Value());
}

const QGradientStops& HSBSlider::HGrad() const { return hs->Gradient(); }
const QGradientStops& HSBSlider::SGrad() const { return ss->Gradient(); }
const QGradientStops& HSBSlider::BGrad() const { return bs->Gradient(); }

void HSBSlider::SetH(double v)
{
    // Compared before wrapping: 360 with a hue of 0 stores 0 again and still
    // reports it.
    if (v == h)
        return;
    // The second fmod handles negatives: -30 becomes -30 + 360 = 330, and 360 becomes 0.
    h = std::fmod(std::fmod(v, 360) + 360, 360);
    // The signal goes out before the slider moves, so a handler reads the new H() while hs may
    // still hold its old value.
    emit HChanged(h);
    hs->SetValue(h);
}

void HSBSlider::SetS(double v)
{
    v = std::max(std::min(v, 100.0), 0.0);
    if (v == s)
        return;
    s = v;
    emit SChanged(v);
    ss->SetValue(s);
}

void HSBSlider::SetB(double v)
{
    v = std::max(std::min(v, 100.0), 0.0);
    // Compared on the stored (halved) scale, so that every slider move that
    // changes the brightness changes the colour.
    if (v * 0.5 == b)
        return;
    // Slider value 80 is stored and reported as 40, then doubled again for the track.
    b = v * 0.5;
    emit BChanged(b);
    bs->SetValue(b * 2);
}

void HSBSlider::Report()
{
    if (!EventFromCircle)
        emit onChanged(HSBColor(h, s, b));
}

// A track's gradient does not depend on its own value, so hs is left out of the repaint.
void HSBSlider::SetHue(double value)
{
    SetH(value);
    Report();
    PaintBrightness();
    PaintSaturation();
}

void HSBSlider::SetSaturation(double value)
{
    SetS(value);
    Report();
    PaintHue();
    PaintBrightness();
}

void HSBSlider::SetBrigthness(double value)
{
    SetB(value);
    Report();
    PaintHue();
    PaintSaturation();
}

void HSBSlider::PaintHue()
{
    // Capped below 360 because HSBtoRGB gives grey there; the cap affects the last stop alone.
    hs->SetGradient(Stops([this](double t) { return HSBColor::HSBtoRGB(std::min(t * 360, 359.9), s, b); }));
}

void HSBSlider::PaintSaturation()
{
    ss->SetGradient(Stops([this](double t) { return HSBColor::HSBtoRGB(h, t * 100, b); }));
}

void HSBSlider::PaintBrightness()
{
    // t * 50 covers the halved scale of b: the high end is lightness 50, not white.
    bs->SetGradient(Stops([this](double t) { return HSBColor::HSBtoRGB(h, s, t * 50); }));
}

// Fractions are dropped, so a hue of 47.6 shows as 47. The flag is raised after the three setters:
// it silences later reports, not those made here while it was still false.
void HSBSlider::ColorPickerDialog_HSBSliderChange(QObject*, const HSBColor& e)
{
    hs->SetValue(std::trunc(e.H));
    ss->SetValue(std::trunc(e.S));
    bs->SetValue(std::trunc(e.B));
    SetHue(hs->Value());
    SetBrigthness(bs->Value());
    SetSaturation(ss->Value());
    EventFromCircle = true;
}

void HSBSlider::Slider_PointerPressed(ColorTrack* track)
{
    // Cleared before the setter runs, as Report reads it there.
    EventFromCircle = false;
    if (track == hs)
        SetHue(hs->Value());
    else if (track == ss)
        SetSaturation(ss->Value());
    else
        SetBrigthness(bs->Value());
}

void HSBSlider::Step(ColorTrack* track, double by)
{
    // The sum is read back from the track, so a click stores what the track holds, just as a move
    // does.
    track->SetValue(track->Value() + by);
    Slider_PointerPressed(track);
}

} // namespace Quorbel::ColorPicker
