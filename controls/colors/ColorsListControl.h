#pragma once

#include "controls/colors/Color.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QListWidget;
class QPushButton;

namespace Quorbel::Controls {

// The strip of ready-made swatches where editor pages pick a fill or border
// colour, with a button that opens the full colour picker. Either way one
// event tells the chosen colour: swatches always opaque, the picker's colour
// as chosen.
class ColorsListControl : public QWidget {
    Q_OBJECT

public:
    explicit ColorsListControl(QWidget* parent = nullptr);
    // The shared palette goes back to the forty defaults.
    ~ColorsListControl() override;

    static QStringList DefaultColors();
    // The palette the next strip shows. Pages may insert colours, "#RRGGBB"
    // or "#AARRGGBB".
    static QStringList arr;
    // "#RRGGBB", or "#AARRGGBB" whose alpha is dropped: always opaque.
    // Nothing for a text that is no colour.
    static std::optional<ColorPicker::Color> HexToColor(const QString& hex);

    QListWidget* lvColor;
    QPushButton* ColorButton;

    void ColorButton_Click();
    void ColorPicker_ColorChanged(ColorPicker::Color color);

signals:
    void ColorChanged(Quorbel::ColorPicker::Color newValue);

private:
    void lvColor_SelectionChanged();

    const QStringList _arr;
    QStringList m_shown;
    QPointer<QWidget> m_dialog;
};

} // namespace Quorbel::Controls
