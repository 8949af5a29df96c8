/*
 * Joins three colour editors so that a change in one reaches the other two. The wheel and the HSB
 * sliders pass single values through Exchange under m_exchanging, while colours from the wheel are
 * written to the RGB sliders under ishold. The RGB and HSB sliders never address each other: an
 * RGB change goes to the wheel, whose signals carry it on.
 */
#include "controls/colors/FullColorPicker.h"

#include "controls/colors/ColorCirculPicker.h"
#include "controls/colors/HSBCirculPicker.h"
#include "controls/colors/HSBSlider.h"
#include "controls/colors/RGBSlider.h"

#include <QVBoxLayout>

namespace Quorbel::ColorPicker {

FullColorPicker::FullColorPicker(QWidget* parent)
    : QWidget(parent), rgb(new RGBSlider(this)), circul(new ColorCirculPicker(this)), hsb(new HSBSlider(this))
{
    auto* grid = new QVBoxLayout(this);
    grid->addWidget(rgb);
    grid->addWidget(circul, 1);
    grid->addWidget(hsb);
    circul->setMinimumSize(240, 240);

    connect(rgb, &RGBSlider::RChanged, this, [this](double v) { rgb_Changed(0, v); });
    connect(rgb, &RGBSlider::GChanged, this, [this](double v) { rgb_Changed(1, v); });
    connect(rgb, &RGBSlider::BChanged, this, [this](double v) { rgb_Changed(2, v); });
    HSBCirculPicker* wheel = circul->HSB();
    connect(wheel, &HSBCirculPicker::HChanged, this, [this](double v) { Exchange(&FullColorPicker::SetHsbH, v); });
    connect(wheel, &HSBCirculPicker::SChanged, this, [this](double v) { Exchange(&FullColorPicker::SetHsbS, v); });
    connect(wheel, &HSBCirculPicker::BChanged, this, [this](double v) { Exchange(&FullColorPicker::SetHsbB, v); });
    connect(hsb, &HSBSlider::HChanged, this, [this](double v) { Exchange(&FullColorPicker::SetWheelH, v); });
    connect(hsb, &HSBSlider::SChanged, this, [this](double v) { Exchange(&FullColorPicker::SetWheelS, v); });
    connect(hsb, &HSBSlider::BChanged, this, [this](double v) { Exchange(&FullColorPicker::SetWheelB, v); });
    connect(circul, &ColorCirculPicker::ColorChanged, this, &FullColorPicker::circul_ColorChanged);
    // Runs after the connections, so that the signals of this first colour reach the sliders.
    circul->SetColorValue(Color::FromArgb(255, 0, 0, 255));
    // The HSB page starts in step with the wheel, also where the wheel did
    // not move.
    m_exchanging = true;
    // The setters are called directly here, not through Exchange, so the flag is raised by hand to
    // stop the sliders' echo from moving the wheel.
    SetHsbH(wheel->H());
    SetHsbS(wheel->S());
    SetHsbB(wheel->B());
    m_exchanging = false;
}

void FullColorPicker::Exchange(void (FullColorPicker::*apply)(double), double value)
{
    if (m_exchanging)
        return;
    m_exchanging = true;
    (this->*apply)(value);
    m_exchanging = false;
}

void FullColorPicker::SetWheelH(double v) { circul->HSB()->SetH(v); }
void FullColorPicker::SetWheelS(double v) { circul->HSB()->SetS(v); }
// The HSB page reports its stored half (0..50, 50 the full colour).
void FullColorPicker::SetWheelB(double v) { circul->HSB()->SetB(100 - 2 * v); }
void FullColorPicker::SetHsbH(double v) { hsb->SetH(v); }
void FullColorPicker::SetHsbS(double v) { hsb->SetS(v); }
// With the wheel at darkness 30 the slider is set to 70 and reports half of it, 35; SetWheelB
// turns that back into 100 - 2 * 35 = 30.
void FullColorPicker::SetHsbB(double v) { hsb->SetB(100 - v); }

void FullColorPicker::circul_ColorChanged(Color c)
{
    // A setter may report back while the later channels still hold old values; rgb_Changed drops
    // such reports.
    ishold = true;
    rgb->SetR(c.R);
    rgb->SetG(c.G);
    rgb->SetB(c.B);
    ishold = false;
}

void FullColorPicker::rgb_Changed(int channel, double value)
{
    if (ishold)
        return;
    // Starting from the wheel's colour leaves the other two channels and alpha as they are.
    Color c = circul->ColorValue();
    (channel == 0 ? c.R : channel == 1 ? c.G : c.B) = ToChannelByte(value);
    circul->SetColorValue(c);
}

} // namespace Quorbel::ColorPicker
