#pragma once

#include <QBrush>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QListWidget;
class QPushButton;

namespace LumetraC {
class DrawingContext;
}

namespace Quorbel::Controls {
class BlendControl;
class ColorsListControl;
class PatternControl;
class SliderControl;
struct BlendEventArgs;
} // namespace Quorbel::Controls

namespace Quorbel::ColorPicker {
struct Color;
}

namespace Quorbel::Platform {
class Ellipse;
class Slider;
class Storyboard;
struct ManipulationDeltaRoutedEventArgs;
} // namespace Quorbel::Platform

namespace Quorbel::Editor {

class IFontList;
class ITextItem;
class SlidingPart;
class SpriteBase;

// The settings of the item selected on the add page. A row of options fitted
// to the item's kind (photo, sticker, text, lens flare); under the chosen
// option its settings panels, whose controls write straight into the item and
// its layer. The panel keeps no undo of its own: the page renders and saves.
// Beside the panels a tilt pad turns photos, stickers and text in 3D; twelve
// content slots take the host page's own buttons.
class ToolPanel : public QWidget {
    Q_OBJECT

public:
    // The settings panels, in the order the option table refers to them.
    enum Panel {
        OpacityPanel = 0,
        BlendPanel = 1,
        ColorPanel = 2,
        HuePanel = 3,
        FontPanelIndex = 4,
        StrokePanel = 5,
        SizePanel = 6,
        FillKindsPanel = 7,
        TexturesPanel = 8,
        AligmentPanel = 9,
        GradientPanel = 10,
        ShadowPanel = 11,
        ShadowBlendPanel = 12,
        ShadowPositionPanel = 13,
        StrokeKindsPanel = 14,
        StrokeColorPanel = 15,
        PanelCount = 16,
    };
    // The host's content slots, in the order of their containers.
    enum class ContentSlot {
        TopContent_1, TopContent_2, TopContent_3, TopContent_4, TopContent_5, TopContent_6, MiddleContent,
        BottomContent_1, BottomContent_2, BottomContent_3, BottomContent_4, BottomContent_5,
    };
    static constexpr int ContentSlotCount = 12;

    explicit ToolPanel(QWidget* parent = nullptr);
    ~ToolPanel() override;

    SpriteBase* curentSpt() const;
    // Makes sprite (or none) the item the controls write into; nothing else.
    void SetSprite(SpriteBase* sprite);
    // Rebuilds the option row for the item's kind and opens its first option.
    void UpdateLayout();
    // Shows the item's own values on the controls.
    void SetSettings();
    // Redraws the tilt pad's rings for its angles.
    void setElsSizes();

    // The angles of the tilt pad in degrees: x follows vertical drags, y
    // horizontal ones.
    QPointF Rotation3D() const { return rotaton3D; }
    // The extent of ring i (0..5) of the pad: e1..e3 turn with x and change
    // their height, e4..e6 turn with y and change their width.
    QSizeF RingSize(int i) const { return m_rings.at(i); }

    // The host's widget shown in slot (the panel takes it), or null.
    QWidget* Content(ContentSlot slot) const;
    void SetContent(ContentSlot slot, QWidget* content);

    double ElementSize() const { return elementSize; }
    void SetElementSize(double value);
    QBrush Fillbrush;

    // The add page's context, for loading texture fills.
    std::shared_ptr<LumetraC::DrawingContext> context;
    // The option opened when the text options appear; none opens the first.
    std::optional<int> Textselectionindex = 0;
    // The shadow, outline and fill panels last chosen (-1: none); they
    // outlive a change of item.
    int ShadowSelectionIndex = ShadowBlendPanel;
    int StrokeSelectionIndex = StrokePanel;
    int FillSelectionIndex = ColorPanel;

    // The settings panels, by Panel, and the option names of the row.
    const std::array<QWidget*, PanelCount>& Tools() const { return m_tools; }
    // The panels shown now, top to bottom.
    std::vector<QWidget*> ShownPanels() const;
    // The names of the options in the row now ("OpacityBtn", ...).
    QStringList ShownOptions() const;

    // Whether the option row and its settings are shown (or being shown).
    bool ToolsShown() const;

    // The panel's slides, each 200 ms. Named from the item's point of view:
    // ToolsOpenAnimation makes room (hides the option row and the settings,
    // for no selection or for drawing), ToolsCloseAnimation brings them
    // back; OpenDrawPanel hides the bottom slots while the host draws,
    // CloseDrawPanel brings them back; CloseTopPanel and OpenTopPanel hide
    // and show the top slots. The panel starts with the draw panel and the
    // top panel closed.
    Platform::Storyboard* ToolsOpenAnimation;
    Platform::Storyboard* ToolsCloseAnimation;
    Platform::Storyboard* OpenDrawPanel;
    Platform::Storyboard* CloseDrawPanel;
    Platform::Storyboard* OpenTopPanel;
    Platform::Storyboard* CloseTopPanel;

    // The elements of the panel.
    SlidingPart* Topgrid;
    SlidingPart* OptionGrid;
    SlidingPart* Bottomgrid;
    QListWidget* OptionPanel;
    QWidget* ToolsStackPanel;
    QWidget* grid3D;
    std::array<Platform::Ellipse*, 6> e;
    Controls::SliderControl* OpacitySlider;
    Controls::SliderControl* HueSlider;
    Controls::SliderControl* SizeSlider;
    Controls::SliderControl* StrokeSlider;
    Controls::SliderControl* BlurSlider;
    Controls::BlendControl* BlendControl;
    Controls::ColorsListControl* FillColorsList;
    Controls::ColorsListControl* StrokeColorsList;
    QListWidget* FillPanel;
    QListWidget* StrokeActionPanel;
    QListWidget* ShadowSettingPanel;
    QListWidget* ShadowPositionList;
    QListWidget* AligmentList;
    Platform::Slider* GradSlider;
    QPushButton* GrBtn1;
    QPushButton* GrBtn2;
    QFrame* gradient1;
    QFrame* gradient2;
    // Null while the program offers no patterns.
    Controls::PatternControl* Textures = nullptr;
    QWidget* FontPanel;
    // Made the first time the text options open; null while the program
    // offers no font grid.
    IFontList* FontList = nullptr;

signals:
    void PropertyChanged(const QString& name);

private:
    void InitializeComponent();
    void InitializeStoryboards();
    QWidget* BuildPanel(Panel index);
    void Connect();

    ITextItem* Text() const;
    void ClearStack();
    void AppendPanel(int index);
    void InsertPanel(int position, int index);

    void Option_chacked(int row);
    void FillOption_Chaned(int row);
    void Stroke_SelectionChanged(int row);
    void Shadow_SelectionChanged(int row);
    void ShadowPosition_change(const QString& tag);
    void Aligment_itemClicked(const QString& tag);
    void Blend_OnValueChanged(double value);
    void Opacity_OnValueChanged(double value);
    void Hue_OnValuChaned(double value);
    void SizeSlider_OnValueChanged(double value);
    void StrokeSlider_OnValueChanged(double value);
    void BlendControl_OnSelectBlend(const Controls::BlendEventArgs& e);
    void ColorsListControl_ColorChanged(const ColorPicker::Color& color);
    void StrokeColorsListControl_ColorChanged(const ColorPicker::Color& color);
    void GradientButton_Click(bool endColor);
    void GradSlider_ValueChanged(double value);
    void CreateSolidColorBrush(double angle);
    void Textures_PatternChanged(const QString& file);
    void SizeSlider_Manipulation(bool started);
    void Grid_ManipulationBorder(bool visible);
    void Grid_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void grid3D_DoubleTapped();

    QPointer<SpriteBase> m_sprite;
    std::array<QWidget*, PanelCount> m_tools{};
    std::array<QWidget*, ContentSlotCount> m_slots{};
    double elementSize = 0;
    QPointF rotaton3D;
    std::array<QSizeF, 6> m_rings;
};

} // namespace Quorbel::Editor
