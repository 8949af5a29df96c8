#pragma once

#include <QWidget>

namespace Quorbel::Shop {

// The ring that turns while a package downloads; a storyboard drives its
// Angle.
class ShopSpinner final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Angle READ Angle WRITE SetAngle)

public:
    explicit ShopSpinner(QWidget* parent = nullptr);

    double Angle() const { return m_angle; }
    void SetAngle(double angle);

    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_angle = 0;
};

} // namespace Quorbel::Shop
