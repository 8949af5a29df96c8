/*
 * Keeps three channel tracks and the stored r, g and b in step. A user move or a plus or minus
 * click goes through RGB_PointerPressed to SetRed, SetGreen or SetBlue, which store the channel,
 * report the whole colour and repaint the two other tracks. Colours pushed through
 * ColorSliderEvents use the same setters. EventFromCircle decides whether Report raises onChanged.
 */
#include "controls/colors/RGBSlider.h"

#include "controls/colors/ColorSliderEvents.h"
#include "controls/colors/ColorTrack.h"
#include "texts/AppResources.h"

#include <QVBoxLayout>
#include <algorithm>

namespace Quorbel::ColorPicker {

RGBSlider::RGBSlider(QWidget* parent)
    : QWidget(parent),
      reds(new ColorTrack(QStringLiteral("reds"), AppResources::red(), 255, this)),
      greens(new ColorTrack(QStringLiteral("greens"), AppResources::green(), 255, this)),
      blues(new ColorTrack(QStringLiteral("blues"), AppResources::blue(), 255, this))
{
    auto* column = new QVBoxLayout(this);
    for (ColorTrack* track : {reds, greens, blues}) {
        column->addWidget(track);
        connect(track, &ColorTrack::UserMoved, this, [this, track] { RGB_PointerPressed(track); });
        connect(track, &ColorTrack::MinusClicked, this, [this, track] { Step(track, -1); });
        connect(track, &ColorTrack::PlusClicked, this, [this, track] { Step(track, 1); });
    }
    connect(&ColorSliderEvents::Instance(), &ColorSliderEvents::RGBSliderChange, this,
            &RGBSlider::ColorPickerDialog_SliderChange);
    // Run for their painting too: Store returns early for a value equal to the initial 0, but the
    // setters still call Paint, and together they cover all three tracks.
    SetRed(reds->Value());
    SetGreen(greens->Value());
    SetBlue(blues->Value());
}

const QGradientStops& RGBSlider::RedGrad() const { return reds->Gradient(); }
const QGradientStops& RGBSlider::GreenGrad() const { return greens->Gradient(); }
const QGradientStops& RGBSlider::BlueGrad() const { return blues->Gradient(); }

// Shared body of SetR, SetG and SetB; field, track and changed must belong to the same channel.
// Clamping comes before the comparison, so 300 on a channel already at 255 reports nothing. The
// signal is emitted once the field is updated but before the track is moved.
void RGBSlider::Store(double& field, double v, ColorTrack* track, void (RGBSlider::*changed)(double))
{
    v = std::max(std::min(v, 255.0), 0.0);
    if (v == field)
        return;
    field = v;
    emit(this->*changed)(v);
    track->SetValue(field);
}

void RGBSlider::SetR(double v) { Store(r, v, reds, &RGBSlider::RChanged); }
void RGBSlider::SetG(double v) { Store(g, v, greens, &RGBSlider::GChanged); }
void RGBSlider::SetB(double v) { Store(b, v, blues, &RGBSlider::BChanged); }

void RGBSlider::Report()
{
    if (!EventFromCircle)
        emit onChanged(RGBColor(r, g, b));
}

// The red track shows every red value whatever r is, so it needs no repaint here.
void RGBSlider::SetRed(double value)
{
    SetR(value);
    Report();
    Paint(greens);
    Paint(blues);
}

void RGBSlider::SetGreen(double value)
{
    SetG(value);
    Report();
    Paint(reds);
    Paint(blues);
}

void RGBSlider::SetBlue(double value)
{
    SetB(value);
    Report();
    Paint(reds);
    Paint(greens);
}

void RGBSlider::Paint(ColorTrack* track)
{
    // Sixteen stops, the track's own channel at 0, 16, … 240; the two
    // others at the current values as bytes.
    QGradientStops stops;
    for (int i = 0; i < 256; i += 16) {
        // Built afresh for each stop, then the conditional picks the channel to overwrite by
        // reference. With g = 100 and b = 50 the red track runs from (0, 100, 50) to (240, 100,
        // 50), its last stop at 240 / 256 = 0.9375.
        Color c = Color::FromArgb(255, ToChannelByte(r), ToChannelByte(g), ToChannelByte(b));
        (track == reds ? c.R : track == greens ? c.G : c.B) = std::uint8_t(i);
        stops.append({i / 256.0, c.ToQColor()});
    }
    track->SetGradient(stops);
}

// The tracks are set first and the setters read them back. EventFromCircle is raised last, so it
// silences later reports, not those made here while it was still false.
void RGBSlider::ColorPickerDialog_SliderChange(QObject*, const RGBColor& e)
{
    reds->SetValue(e.R);
    greens->SetValue(e.G);
    blues->SetValue(e.B);
    SetRed(reds->Value());
    SetGreen(greens->Value());
    SetBlue(blues->Value());
    EventFromCircle = true;
}

void RGBSlider::RGB_PointerPressed(ColorTrack* track)
{
    // Must come before the setter, whose Report would otherwise stay silent after a pushed-in
    // colour.
    EventFromCircle = false;
    if (track == reds)
        SetRed(reds->Value());
    else if (track == greens)
        SetGreen(greens->Value());
    else
        SetBlue(blues->Value());
}

void RGBSlider::Step(ColorTrack* track, double by)
{
    // The setter then reads the value back from the track, so a click follows the same path as a
    // move.
    track->SetValue(track->Value() + by);
    RGB_PointerPressed(track);
}

} // namespace Quorbel::ColorPicker
