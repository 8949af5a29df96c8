/*
 * Holds a brush's settings behind setters that share one path: compare, write, then notify. The
 * comparison treats two NaNs as equal, both there and when whole sets are compared, so storing NaN
 * over NaN reports nothing.
 */
#include "composition/draw/brush/BrushParameters.h"

#include <cmath>
#include <type_traits>

namespace Quorbel::Draw::Brush {

namespace {

// Equal as stored values are compared: two NaNs are the same value.
bool Same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

void BrushParameters::Notify(const char* property) const
{
    if (PropertyChanged)
        PropertyChanged(*this, QString::fromLatin1(property));
}

// Stores a real change and names it; an equal value changes nothing.
template<typename T>
void BrushParameters::Store(T& field, const T& value, const char* property)
{
    if constexpr (std::is_same_v<T, double>) {
        if (Same(field, value))
            return;
    } else if (field == value) {
        return;
    }
    // The write comes before the notification, so the handler's copy already holds the new value.
    // Setting 50 over 50 has returned above and does not get here.
    field = value;
    Notify(property);
}

void BrushParameters::SetSize(double value)
{
    Store(m_size, value, "Size");
}

void BrushParameters::SetBrushOpacity(double value)
{
    Store(m_brushOpacity, value, "BrushOpacity");
}

void BrushParameters::SetSpacing(double value)
{
    Store(m_spacing, value, "Spacing");
}

void BrushParameters::SetAngle(double value)
{
    Store(m_angle, value, "Angle");
}

void BrushParameters::SetModeIndex(int value)
{
    Store(m_modeIndex, value, "ModeIndex");
}

void BrushParameters::SetName(const QString& value)
{
    Store(m_name, value, "Name");
}

BrushParameters BrushParameters::Defaults(const QString& name)
{
    BrushParameters p;
    // No handler is attached yet, so these setters fill the set without a notification.
    p.SetName(name);
    p.SetSize(50);
    p.SetBrushOpacity(100);
    p.SetSpacing(1);
    p.SetAngle(0);
    p.SetModeIndex(2);
    return p;
}

bool BrushParameters::operator==(const BrushParameters& other) const
{
    // The handler takes no part: two sets with the same values are equal whoever listens to them.
    return Same(m_size, other.m_size) && Same(m_brushOpacity, other.m_brushOpacity) &&
           Same(m_spacing, other.m_spacing) && Same(m_angle, other.m_angle) && m_modeIndex == other.m_modeIndex &&
           m_name == other.m_name;
}

} // namespace Quorbel::Draw::Brush
