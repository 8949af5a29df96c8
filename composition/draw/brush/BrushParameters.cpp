#include "composition/draw/brush/BrushParameters.h"

#include <cmath>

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

void BrushParameters::SetSize(double value)
{
    if (Same(m_size, value))
        return;
    m_size = value;
    Notify("Size");
}

void BrushParameters::SetBrushOpacity(double value)
{
    if (Same(m_brushOpacity, value))
        return;
    m_brushOpacity = value;
    Notify("BrushOpacity");
}

void BrushParameters::SetSpacing(double value)
{
    if (Same(m_spacing, value))
        return;
    m_spacing = value;
    Notify("Spacing");
}

void BrushParameters::SetAngle(double value)
{
    if (Same(m_angle, value))
        return;
    m_angle = value;
    Notify("Angle");
}

void BrushParameters::SetModeIndex(int value)
{
    if (m_modeIndex == value)
        return;
    m_modeIndex = value;
    Notify("ModeIndex");
}

void BrushParameters::SetName(const QString& value)
{
    if (m_name == value)
        return;
    m_name = value;
    Notify("Name");
}

BrushParameters BrushParameters::Defaults(const QString& name)
{
    BrushParameters p;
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
    return Same(m_size, other.m_size) && Same(m_brushOpacity, other.m_brushOpacity) &&
           Same(m_spacing, other.m_spacing) && Same(m_angle, other.m_angle) && m_modeIndex == other.m_modeIndex &&
           m_name == other.m_name;
}

} // namespace Quorbel::Draw::Brush
