/*
 * Turns the wheel's hue angle, saturation and darkness into an opaque colour. A hue move first
 * renews the wheel's fore colour and then mixes; a saturation or darkness move only mixes, from
 * the fore colour already there. A colour set from outside ends in the same mix, with ishold
 * raised to silence the signal.
 */
#include "controls/colors/ColorCirculPicker.h"

#include "controls/colors/HSBCirculPicker.h"
#include "controls/colors/HueMix.h"

#include <QVBoxLayout>

namespace Quorbel::ColorPicker {

ColorCirculPicker::ColorCirculPicker(QWidget* parent) : QWidget(parent), m_hsb(new HSBCirculPicker(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_hsb);
    connect(m_hsb, &HSBCirculPicker::HChanged, this, [this](double angle) {
        if (ishold)
            return;
        SetForeColor(HueMix::PositionOfAngle(angle));
        SetColor();
    });
    const auto mixChanged = [this] {
        if (!ishold)
            SetColor();
    };
    connect(m_hsb, &HSBCirculPicker::SChanged, this, mixChanged);
    connect(m_hsb, &HSBCirculPicker::BChanged, this, mixChanged);
}

// Whitens first and darkens second, so the darkness acts on the whitened channel.
std::uint8_t ColorCirculPicker::SetWhiteAndBack(std::uint8_t b, double saturation, double darkness)
{
    return HueMix::SetBlack(HueMix::SetWhite(b, saturation), darkness);
}

void ColorCirculPicker::SetForeColor(double pos)
{
    m_hsb->SetForeColor(Color::FromArgb(255, HueMix::GetColor(pos, HueMix::Red), HueMix::GetColor(pos, HueMix::Green),
                                        HueMix::GetColor(pos, HueMix::Blue)));
}

void ColorCirculPicker::SetColor()
{
    const Color fore = m_hsb->ForeColor();
    const double s = m_hsb->S(), d = m_hsb->B();
    const Color c = Color::FromArgb(255, SetWhiteAndBack(fore.R, s, d), SetWhiteAndBack(fore.G, s, d),
                                    SetWhiteAndBack(fore.B, s, d));
    // The first mix always passes, as color starts with alpha 0 and a mix has 255.
    if (c == color)
        return;
    color = c;
    m_hsb->SetBackColor(c);
    if (!ishold)
        emit ColorChanged(c);
}

void ColorCirculPicker::SetColorValue(Color value)
{
    const ColorToHSB parts(value);
    // While this is set the wheel's handlers do nothing, so no colour is mixed from a half-updated
    // wheel. It must stay set through SetColor, which would otherwise emit ColorChanged.
    ishold = true;
    m_hsb->SetH(parts.Angle());
    m_hsb->SetS(parts.Saturation());
    m_hsb->SetB(parts.Darkness());
    SetForeColor(HueMix::PositionOfAngle(m_hsb->H()));
    SetColor();
    ishold = false;
}

} // namespace Quorbel::ColorPicker
