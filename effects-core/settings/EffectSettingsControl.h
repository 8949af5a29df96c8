#pragma once

#include "controls/colors/Color.h"
#include "controls/colors/HSBColor.h"
#include "effects-core/Parametrs.h"
#include "effects-core/settings/ColorHundler.h"
#include "effects-core/settings/MackupEventHundler.h"
#include "platform/ui/CompositeTransform.h"

#include <QBrush>
#include <QColor>
#include <QGradient>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace Quorbel::Controls {
class BlendControl;
class SliderControl;
}  // namespace Quorbel::Controls

namespace Quorbel::Platform {
class Path;
class Storyboard;
}  // namespace Quorbel::Platform

namespace Quorbel::ColorPicker {
class ColorPickerDialog;
}

namespace Quorbel::Editor::Effects {

// The settings panel at the bottom of the effect page and of several tool
// pages. It has no fixed content: its owner builds it row by row with the
// Init… builders (one row per call, in the order the rows are to appear),
// attaches its own handlers to the elements each builder leaves in the public
// arrays (slider, rBtn, cb, ColorBtn, Btn; the next builder of the same kind
// replaces them), optionally appends Blend as the last row and then calls
// isNull, which shows or hides the panel and places it.
//
// The panel opens and closes with toggleButton (checked = open). Closed, it is
// moved down by an estimate of its rows' height so that only its tab shows,
// and the rows are transparent.
//
// The control raises MackupEvent when a colour swatch is chosen and
// ColorChanged when the user picked a new colour for a colour button.
//
// Builders given absent names or colours append nothing. Value arrays shorter
// than their names, a SetBtnColor with fewer brushes than buttons and a
// missing swatch list are refused with an exception before anything changes.
class EffectSettingsControl : public QWidget {
    Q_OBJECT
    // The vertical offset of LayoutRoot (its transform rend), for the
    // opening and closing animations.
    Q_PROPERTY(double TranslateY READ TranslateY WRITE SetTranslateY)

public:
    template <class T>
    using Array = Parametrs::Array<T>;
    using Brushes = Array<std::shared_ptr<QBrush>>;
    using Gradients = Array<std::shared_ptr<QLinearGradient>>;

    // The height of one row as the placement counts it.
    static constexpr double RowHeight = 44;
    // The extra height counted for an effect's panel (IsEffect).
    static constexpr double EffectHeight = 50;

    explicit EffectSettingsControl(QWidget* parent = nullptr);
    ~EffectSettingsControl() override;

    // --- rows ---

    // One slider row per name: value, maximum and minimum of the same index;
    // a [0, 1] range moves in steps of 0.01. Each row's object name and title
    // are its name. Sets Count. Throws std::out_of_range when a value array is
    // absent or shorter than the names.
    void InitSlider(const Array<QString>& str, const Array<float>& slidValue, const Array<int32_t>& max,
                    const Array<int32_t>& min);
    // A check box followed by a slider; while the slider moves the check box
    // reads "name: value" (an integer, or a decimal for a [0, 1] range).
    void InitCheckBox_Slider(const std::optional<QString>& str, int32_t max, int32_t min, double slidValue);
    // A check box alone.
    void InitChackBox(const QString& str);
    // One group of text radio buttons in a scrolling strip; tags 0, 1, …;
    // the first is checked.
    void InitRadioBtn(const Array<QString>& str);
    // One radio group per row ([row][button]); element [g][k] is rBtn at
    // g × columns + k; the first button of every row is checked.
    void InitRadioBtn(const Array<std::vector<QString>>& str);
    // The five shape icons; checking the first builds the Size and Angle
    // slider rows below it (so they exist when this returns).
    void InitRadioBtn();
    // A check box followed by a radio group in a scrolling strip.
    void InitCheckBox_Radio(const QString& chack, const Array<QString>& str);
    // A radio group of colour swatches (tags 0, 1, …); the first is checked,
    // which raises MackupEvent for it. Throws std::invalid_argument for an
    // absent list or a missing brush.
    void InitRadioBtnColor(const Brushes& colorBrush);
    void InitRadioBtnColor(const Gradients& colorBrush);
    void InitRadioBtnColor(const std::vector<QBrush>& colorBrush);
    // A check box with one colour button, enabled while the box is checked.
    void InitCheckBox_Color(const QString& str, const QBrush& brush);
    // Labelled colour buttons ("Color: " for one, "Color: 1", "Color: 2" …
    // for several); a click opens the colour picker.
    void ColorInit(const Brushes& color);
    void ColorInit(const std::vector<QBrush>& color);
    // The shape-mask tool's three colour buttons (pattern, photo, black and
    // white); it attaches its own click handlers.
    void ColorInitForShapeMask(const Brushes& color);
    // A row of plain text buttons (kept in Btn), 60 high for up to five, 120
    // for more; absent strings add nothing and keep Btn.
    void InitButton(const Array<QString>& strings);
    // Appends Blend as a row.
    void InitBlendButton();
    // Removes every row (Blend is kept for a later InitBlendButton).
    void deleteStack();
    // The rows, top to bottom.
    std::vector<QWidget*> Rows() const;

    // Gives every slider a hue track that starts near the colour's hue.
    void SetSliderColor(const QColor& color);
    // Sets the colour buttons of the last colour row to the brushes of the
    // same index. Nothing without colour buttons; throws std::out_of_range
    // (changing nothing) when there are fewer brushes than buttons.
    void SetBtnColor(const std::vector<std::shared_ptr<QBrush>>& FillColors);
    void SetBtnColor(const std::vector<QBrush>& FillColors);

    // Shows the panel when it has rows, hides it otherwise; a closed panel is
    // moved down by the estimated height of its rows, at most the rows'
    // maximum height.
    void isNull();
    // The estimate isNull uses: 50 for an effect, 44 per row, plus the
    // declared height of panel rows and of the panel inside a scrolling strip.
    double EstimatedRowsHeight() const;

    bool IsEffect() const { return m_isEffect; }
    void SetIsEffect(bool value) { m_isEffect = value; }
    int Count() const { return m_count; }
    void SetCount(int value) { m_count = value; }

    double TranslateY() const { return rend.TranslateY; }
    void SetTranslateY(double y);
    bool IsOpen() const;
    // The height of the panel's part in view: all of it open, the tab alone
    // closed (none when the closed panel is moved down further than that).
    int ShownHeight() const;
    QSize sizeHint() const override;

    // --- handlers of the view ---

    void ToggleButton_Checked();
    void ToggleButton_Unchecked();
    void EffectSettingsControl_SizeChanged();
    void UserControl_Loaded();

    // --- fields ---

    Controls::BlendControl* Blend = nullptr;
    std::vector<Controls::SliderControl*> slider;
    QCheckBox* cb = nullptr;
    std::vector<QLabel*> text;
    QWidget* sp = nullptr;
    std::vector<QAbstractButton*> rBtn;
    std::vector<QPushButton*> Btn;
    bool isFirst = true;
    const std::vector<uint32_t> mackUpColor = {0x7C3A2E, 0x7F452D, 0x7D502F, 0x825D30, 0x7C632E};
    static const std::array<QString, 5> Shapes;
    std::array<Platform::Path*, 5> paths{};
    static constexpr int n = 360;
    double of = 0;
    double inc = 0.033333333;
    std::vector<QGradientStop> rg;
    // The last colour SetSliderColor converted, shared by every panel.
    static ColorPicker::HSBColor hsb;
    QLinearGradient HueBrush;
    QGradientStops HueGrad;
    std::vector<QPushButton*> ColorBtn;
    std::vector<ColorPicker::Color> BtnFill;
    int32_t ColorBtnIndex = 0;

    Platform::Storyboard* Open = nullptr;
    Platform::Storyboard* Close = nullptr;
    QPropertyAnimation* btnmargin = nullptr;

    // The view.
    QWidget* LayoutGrid = nullptr;
    QWidget* LayoutRoot = nullptr;
    Platform::CompositeTransform rend;
    QWidget* settingBtn = nullptr;
    QScrollArea* ScrollViewer = nullptr;
    QWidget* SliderStack = nullptr;
    Controls::BlendControl* BlendControl = nullptr;
    QToolButton* toggleButton = nullptr;
    // The colour picker of the colour button being edited, while it is open.
    QPointer<ColorPicker::ColorPickerDialog> picColor;

signals:
    void MackupEvent(QObject* sender, const Quorbel::Editor::Effects::MackupEventHundler& e);
    void ColorChanged(QObject* sender, const Quorbel::Editor::Effects::ColorHundler& e);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* ChekBoxInit(const QString& str);
    void AppendRow(QWidget* row);
    // A swatch or icon button of the choice row being built (sp).
    QAbstractButton* AddChoice(QWidget* content, int tag);
    void slider_ValueChanged(QWidget* slider, double newValue);
    void SliderCollectionControl_Checked(QAbstractButton* button);
    void cb_Click(QCheckBox* box);
    void colorBtn_click(QPushButton* button);
    void picColor_ColorChanged(const ColorPicker::Color& c);
    void Place();

    QVBoxLayout* m_rows = nullptr;
    bool m_isEffect = false;
    int m_count = 0;
};

}  // namespace Quorbel::Editor::Effects
