#pragma once

#include "controls/colors/Color.h"
#include "controls/colors/HSBColor.h"

#include <QWidget>

namespace Quorbel::ColorPicker {

// The hue wheel: a ring turned by the user (its rotation angle is the hue,
// 0 showing blue at the top marker, 120 red and 240 green) around a square in
// which a thumb sets the saturation (X, 0..100) and the darkness (Y, 0..100,
// 100 black). ForeColor is the pure hue colour, BackColor the result; the
// owner sets both.
class HSBCirculPicker : public QWidget {
    Q_OBJECT

public:
    explicit HSBCirculPicker(QWidget* parent = nullptr);

    double H() const { return m_angle; }
    double S() const { return m_x; }
    double B() const { return m_y; }
    // Each reports its own change, then onChanged. H wraps into 0..360 (an
    // angle of 360 or more still reports, as the comparison is made before
    // wrapping); S and B are clamped to 0..100.
    void SetH(double v);
    void SetS(double v);
    void SetB(double v);

    Color ForeColor() const { return m_fore; }
    void SetForeColor(Color c);
    Color BackColor() const { return m_back; }
    void SetBackColor(Color c);

    QSize sizeHint() const override { return {260, 260}; }

signals:
    void HChanged(double newValue);
    void SChanged(double newValue);
    void BChanged(double newValue);
    void onChanged(const Quorbel::ColorPicker::HSBColor& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Ring, Square };
    void SetThumb(double& field, double v, void (HSBCirculPicker::*changed)(double));
    QRectF SquareRect() const;
    double PointerAngle(QPointF p) const;
    void Translation(QPointF p);

    double m_angle = 0;
    double m_x = 0;
    double m_y = 0;
    Color m_fore;
    Color m_back;
    Drag m_drag = Drag::None;
};

} // namespace Quorbel::ColorPicker
