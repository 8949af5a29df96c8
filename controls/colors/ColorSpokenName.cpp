#include "controls/colors/ColorSpokenName.h"

#include "texts/AppResources.h"

namespace Quorbel::ColorPicker {

namespace {

// The everyday name of a colour, by its lightness, how far it is from grey
// and its hue: the dozen words a user names colours by.
QString EverydayName(const QColor& color)
{
    const float lightness = color.lightnessF();
    const float saturation = color.hslSaturationF();
    if (lightness < 0.1f)
        return AppResources::color_name_black();
    if (lightness > 0.95f)
        return AppResources::color_name_white();
    if (saturation < 0.15f)
        return lightness < 0.2f ? AppResources::color_name_black()
                                : lightness > 0.85f ? AppResources::color_name_white() : AppResources::color_name_gray();
    const float hue = color.hslHueF() * 360.0f;
    if (hue < 10.0f || hue >= 345.0f)
        return lightness > 0.75f ? AppResources::color_name_pink() : AppResources::color_name_red();
    // Brown is a dark or dull orange or yellow.
    const bool brown = lightness < 0.3f || (lightness < 0.45f && saturation < 0.6f);
    if (hue < 45.0f)
        return brown ? AppResources::color_name_brown() : AppResources::color_name_orange();
    if (hue < 70.0f)
        return brown ? AppResources::color_name_brown() : AppResources::color_name_yellow();
    if (hue < 160.0f)
        return AppResources::color_name_green();
    if (hue < 195.0f)
        return AppResources::color_name_turquoise();
    if (hue < 255.0f)
        return AppResources::color_name_blue();
    if (hue < 300.0f)
        return AppResources::color_name_purple();
    return AppResources::color_name_pink();
}

} // namespace

QString ColorSpokenName(const QColor& color)
{
    return EverydayName(color) + QLatin1Char(' ') + color.name(QColor::HexRgb).toUpper();
}

} // namespace Quorbel::ColorPicker
