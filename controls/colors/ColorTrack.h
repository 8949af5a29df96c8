#pragma once

#include "platform/ui/Slider.h"

#include <QGradientStops>

class QToolButton;

namespace Quorbel::ColorPicker {

// A horizontal colour slider whose track shows a gradient, with a minus and a
// plus step button beside it. Moves made by the user are told apart from
// values set in code: only the former raise UserMoved. The slider shows
// its gradient alone: a screen reader says what it sets (spoken: Hue, Red).
class ColorTrack : public QWidget {
    Q_OBJECT

public:
    ColorTrack(const QString& name, const QString& spoken, double maximum, QWidget* parent = nullptr);

    Platform::Slider* Slider() const { return m_slider; }
    double Value() const { return m_slider->Value(); }
    // Sets the slider without counting it as a user move.
    void SetValue(double value);
    // Stops beyond offset 1 lie past the end of the track and are not shown.
    void SetGradient(const QGradientStops& stops);
    const QGradientStops& Gradient() const { return m_stops; }

signals:
    void UserMoved();
    void MinusClicked();
    void PlusClicked();

private:
    // A step button takes no input at its end of the track.
    void FollowEnds();

    Platform::Slider* m_slider;
    QToolButton* m_minus;
    QToolButton* m_plus;
    QGradientStops m_stops;
    bool m_setting = false;
};

} // namespace Quorbel::ColorPicker
