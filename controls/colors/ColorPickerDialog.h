#pragma once

#include "controls/colors/Color.h"
#include "controls/colors/HSBColor.h"
#include "controls/colors/RGBColor.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QPushButton;

namespace Quorbel {
class PopupControl;
}

namespace Quorbel::ColorPicker {

class ColorCirculPicker;
class ColorsGrid;
class HSBSlider;
class RGBSlider;

// The popup in which the user chooses one colour: the hue wheel above either
// the palette or the HSB and RGB slider pages, all showing the same colour.
// Nothing is reported until the user confirms; then ColorChanged is raised
// once with the chosen colour and the popup closes. Closing clears the
// ColorChanged subscribers; an instance may be shown again (SetColor, then
// subscribe, then ShowOnRoot) and reports its new choice.
class ColorPickerDialog : public QWidget {
    Q_OBJECT

public:
    explicit ColorPickerDialog(QWidget* parent = nullptr);
    ~ColorPickerDialog() override;

    // The starting colour: moves the wheel (silently) and the palette's cp.
    void SetColor(Color value);
    Color pColor() const { return getColor; }
    void SetpColor(Color value) { getColor = value; }

    // Not full screen, centred, without an opening animation.
    void ShowOnRoot();
    bool IsShown() const { return !m_popup.isNull(); }
    void Close();

    // The controls, for the pages that host the dialog and for tests.
    ColorCirculPicker* ColorPickerPopup;
    ColorsGrid* cg;
    HSBSlider* hsb;
    RGBSlider* rgb;
    QWidget* rgbhsb;
    QAbstractButton* ColorGrid;
    QAbstractButton* SliderShow;
    QPushButton* HSB;
    QPushButton* RGB;
    QPushButton* ConfirmButton;
    QPushButton* CloseButton;
    int sliderSwich = 0;

    void GridChecked();
    void SliderChecked();
    void HSBChecked();
    void RGBChecked();
    void Button_Click();

signals:
    void ColorChanged(Quorbel::ColorPicker::Color newValue);

private:
    void ColorPickerPopupOnColorChanged(Color c);
    void Cg_onChanged(Color c);
    void Hsb_onChanged(const HSBColor& e);
    void Rgb_onChanged(const RGBColor& e);
    void PushToHSBPage();
    void PushToRGBPage();
    void TakeFromSlider(Color c);
    void Closed();

    Color getColor;
    // Set while the dialog pushes its colour into a slider page, so that the
    // page's echo cannot change the colour through its rounding.
    bool m_pushing = false;
    // The popup the dialog shows in, kept as an object: a typed guard would
    // cast an object that is past its popup part while it is being destroyed.
    PopupControl* Popup() const;
    QPointer<QObject> m_popup;
    QPointer<QWidget> m_owner;
};

} // namespace Quorbel::ColorPicker
