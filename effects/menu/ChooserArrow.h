#pragma once
// The chevron on the chooser menu's category button, turned by Angle
// (degrees) as the categories panel opens and closes.
#include <QWidget>

namespace Quorbel::Editor::Mask::ChooserMenuUserControl {

class ChooserArrow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Angle READ Angle WRITE SetAngle)

public:
    explicit ChooserArrow(QWidget* parent = nullptr);

    double Angle() const { return m_angle; }
    void SetAngle(double angle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_angle = 0;
};

}  // namespace Quorbel::Editor::Mask::ChooserMenuUserControl
