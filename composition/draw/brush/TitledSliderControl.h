#pragma once

#include <QWidget>

class QLabel;
class QSlider;

namespace Quorbel::Draw::Brush {

// A slider with a title above it and its value with a unit beside it.
class TitledSliderControl : public QWidget {
    Q_OBJECT

public:
    explicit TitledSliderControl(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    // Kept within MinValue … MaxValue; a change is reported by ValueChanged.
    void SetValue(double value);
    const QString& Title() const { return m_title; }
    void SetTitle(const QString& title);
    const QString& Unit() const { return m_unit; }
    void SetUnit(const QString& unit);
    double MaxValue() const { return m_max; }
    double MinValue() const { return m_min; }
    void SetRange(double minimum, double maximum);

    QSlider* Slider;

signals:
    void ValueChanged(double value);

private:
    void Show();

    QLabel* m_titleLabel;
    QLabel* m_valueLabel;
    double m_value = 0;
    QString m_title = QStringLiteral("Title");
    QString m_unit = QStringLiteral("px");
    double m_min = 0;
    double m_max = 100;
};

} // namespace Quorbel::Draw::Brush
