#pragma once

#include "platform/ui/Slider.h"

#include <QWidget>

class QLabel;

namespace Quorbel::Controls {

// A slider with a title line: the row every option panel is built of. Hosts
// work on the inner slider (PropsSlider) and the title (PropsText) directly.
class SliderControl : public QWidget {
    Q_OBJECT

public:
    explicit SliderControl(QWidget* parent = nullptr);

    QString Title() const;
    void SetTitle(const QString& title);
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value);
    int MinValue() const { return m_minValue; }
    void SetMinValue(int value);

    QLabel* PropsText;
    Platform::Slider* PropsSlider;

signals:
    // Every value change of the inner slider, which is the sender.
    void OnValueChanged(Quorbel::Platform::Slider* sender, double oldValue, double newValue);

private:
    int m_maxValue = 100;
    int m_minValue = 0;
};

} // namespace Quorbel::Controls
