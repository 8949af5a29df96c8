#pragma once

#include <QString>

#include <functional>

namespace Quorbel::Draw::Brush {

// One brush's settings, held and passed as a value: reading a brush's
// parameters gives a copy, and a change counts only once the whole set is
// stored back. Every setter stores and notifies only a real change; the
// notification carries a copy of the set after the change and the name of
// the property ("Size", "BrushOpacity", "Spacing", "Angle", "ModeIndex",
// "Name").
class BrushParameters {
public:
    using ChangeHandler = std::function<void(const BrushParameters& after, const QString& property)>;

    // The drawing view's zoom, shared by all brushes: a stroke divides the
    // stored size by it, so a brush keeps its size on the screen.
    static inline double scroll = 1;

    // The stored size, in canvas pixels at zoom 1; the zoom is applied once,
    // by the stroke.
    double Size() const { return m_size; }
    void SetSize(double value);
    // A percentage; the page lays it as the alpha of the layer it paints on.
    double BrushOpacity() const { return m_brushOpacity; }
    void SetBrushOpacity(double value);
    double Spacing() const { return m_spacing; }
    void SetSpacing(double value);
    double Angle() const { return m_angle; }
    void SetAngle(double value);
    int ModeIndex() const { return m_modeIndex; }
    void SetModeIndex(int value);
    const QString& Name() const { return m_name; }
    void SetName(const QString& value);

    ChangeHandler PropertyChanged;

    // The settings every brush starts with: size 50, opacity 100, spacing 1,
    // angle 0, mode 2, named `name`.
    static BrushParameters Defaults(const QString& name = {});

    bool operator==(const BrushParameters& other) const;

private:
    void Notify(const char* property) const;
    template<typename T>
    void Store(T& field, const T& value, const char* property);

    double m_size = 0;
    double m_brushOpacity = 0;
    double m_spacing = 0;
    double m_angle = 0;
    int m_modeIndex = 0;
    QString m_name;
};

} // namespace Quorbel::Draw::Brush
