#pragma once

#include <QWidget>

class QSlider;

namespace Quorbel::Platform {

// A slider over a double range. The user moves it in steps of StepFrequency
// from Minimum (the arrow keys by SmallChange, page keys by LargeChange);
// a value set in code is kept as given, within the range. ValueChanged
// reports the old and the new value whenever Value changes.
class Slider : public QWidget {
    Q_OBJECT

public:
    explicit Slider(QWidget* parent = nullptr);

    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    double Value() const { return m_value; }
    double StepFrequency() const { return m_stepFrequency; }
    double SmallChange() const { return m_smallChange; }
    double LargeChange() const { return m_largeChange; }
    Qt::Orientation Orientation() const;

    // A maximum below the minimum is raised to it; the value is kept in range.
    void SetMinimum(double minimum);
    void SetMaximum(double maximum);
    void SetValue(double value);
    // Steps must be positive; others are refused with std::invalid_argument.
    void SetStepFrequency(double step);
    void SetSmallChange(double change);
    void SetLargeChange(double change);
    void SetOrientation(Qt::Orientation orientation);

    // The inner Qt slider, for styling.
    QSlider* InnerSlider() const { return m_slider; }

signals:
    void ValueChanged(double oldValue, double newValue);

private:
    void Coerce();
    void SyncInner();
    void OnInnerMoved(int position);
    int StepCount() const;
    double StepSize() const;

    QSlider* m_slider;
    double m_minimum = 0;
    double m_maximum = 100;
    double m_value = 0;
    double m_stepFrequency = 1;
    double m_smallChange = 1;
    double m_largeChange = 10;
    bool m_syncing = false;
};

} // namespace Quorbel::Platform
