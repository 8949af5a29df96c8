/*
 * Shows and edits the settings of one selected item. SetSprite only stores the item; UpdateLayout
 * then fills the option row for its kind, and SetSettings copies its values into the controls.
 * Choosing an option puts its panels into ToolsStackPanel, and the controls in those panels write
 * straight back to the item. The panels are built once and then only moved in and out of the
 * stack. Handlers look the item up when they run and do nothing without one, and programmatic
 * changes to a control can run them too, which is why some changes are made with signals blocked.
 */
#include "editor/toolpages/ToolPanel.h"
#include "editor/toolpages/SlidingPart.h"

#include "lumetra/UImage.h"
#include "controls/colors/ColorPickerDialog.h"
#include "controls/colors/ColorsListControl.h"
#include "controls/panels/BlendControl.h"
#include "controls/panels/IPatternSource.h"
#include "controls/panels/PatternControl.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "core/files/WFile.h"
#include "editor/sprites/ITextItem.h"
#include "editor/sprites/Sprite.h"
#include "editor/sprites/SpriteBase.h"
#include "platform/drawing/BlendModes.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Ellipse.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"
#include "texts/AppResources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorbel::Editor {
namespace {

// The option buttons, by their place in the option table, each with its
// label in the user's language.
struct OptionButton {
    // Stored as the item's data and compared in Option_chacked, so choices do not depend on the
    // translated label.
    const char* name;
    // A function rather than a text: the label is fetched each time UpdateLayout fills the row, in
    // the language active then.
    QString (*label)();
};
// LayoutOf refers to these entries by position, so new ones belong at the end; inserting one
// earlier would shift the options of every kind.
const OptionButton Options[] = {
    {"FontBtn", &AppResources::add_text_font},       {"OpacityBtn", &AppResources::gen_opacity},
    {"HueBtn", &AppResources::hue},                  {"BlendBtn", &AppResources::add_text_blend},
    {"ColorBtn", &AppResources::gen_color},          {"StrokeBtn", &AppResources::add_text_stroke},
    {"SizeBtn", &AppResources::gen_size},            {"FormatBtn", &AppResources::add_text_alignment},
    {"FillBtn", &AppResources::draw_shape_fill},     {"ShadowBtn", &AppResources::add_text_shadow},
};

// The option row of each kind of item, and whether the tilt pad shows.
struct KindLayout {
    // Indices into Options, in the order shown: {1, 2, 3} gives opacity, hue, blend.
    std::vector<int> options;
    bool pad;
};

// A kind without a case gives nullopt, for which UpdateLayout leaves the option row empty and the
// pad hidden.
std::optional<KindLayout> LayoutOf(BrushType kind)
{
    switch (kind) {
    case BrushType::None:
        return KindLayout{{1, 2, 3, 9}, true};
    case BrushType::Sticker:
        return KindLayout{{1, 2, 3, 4, 9}, true};
    case BrushType::Text:
        return KindLayout{{0, 6, 8, 1, 5, 9, 7, 3}, true};
    case BrushType::LenseFlare:
        return KindLayout{{1, 2, 3}, false};
    }
    return std::nullopt;
}

// A row of choices, each item carrying its tag.
QListWidget* ChoiceList(QWidget* parent, std::initializer_list<std::pair<QString, QString>> items)
{
    // Handlers read these lists in two ways: some by row number, some by tag. Where the row
    // counts, changing the order of the items changes what they do.
    auto* list = new QListWidget(parent);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setFixedHeight(40);
    for (const auto& [label, tag] : items) {
        // Constructing the item with the list as parent also appends it, and the list owns it.
        auto* item = new QListWidgetItem(label, list);
        item->setData(Qt::UserRole, tag);
    }
    return list;
}

// Changes only the Window colour of the palette; it shows because Swatch turned on the automatic
// background fill.
void Fill(QFrame* swatch, const QColor& color)
{
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
}

QFrame* Swatch(QWidget* parent, const QColor& color)
{
    auto* swatch = new QFrame(parent);
    swatch->setFixedSize(36, 24);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    Fill(swatch, color);
    return swatch;
}

// One ring of the tilt pad seen edge-on: 60 across, and |cos t| × 59 + 1 the
// other way for a ring turned by t degrees.
double RingExtent(double degrees) { return std::abs(std::cos(degrees * std::numbers::pi / 180)) * 59 + 1; }

// Leaves a margin of 5 on each side of a ring 60 across: (70 - 60) / 2.
constexpr int PadSize = 70;
// Equal to the largest value RingExtent gives, 59 + 1, so a ring facing the viewer is a full
// circle.
constexpr double RingSpan = 60;

} // namespace

// The order matters: the storyboards animate parts that InitializeComponent makes, and Connect
// dereferences the controls built there. No item is set yet, so handlers run by the starting
// values change nothing.
ToolPanel::ToolPanel(QWidget* parent) : QWidget(parent)
{
    InitializeComponent();
    InitializeStoryboards();
    Connect();
    CloseDrawPanel->Begin();
    CloseTopPanel->Begin();
    // The size of a text: in steps of 5, never below 5, 40 to start.
    Platform::Slider* size = SizeSlider->PropsSlider;
    size->SetSmallChange(5);
    size->SetStepFrequency(5);
    size->SetMinimum(5);
    size->SetValue(40);
    setElsSizes();
}

ToolPanel::~ToolPanel() = default;

void ToolPanel::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);

    // Adds a sliding row of empty holders for the slots first to first + count - 1. The calls
    // below give slots 0 to 5 to Topgrid and 7 to 11 to Bottomgrid; SetContent later puts widgets
    // into them.
    auto slotRow = [this, root](int first, int count) {
        auto* row = new SlidingPart(this);
        row->setObjectName(first == 0 ? QStringLiteral("Topgrid") : QStringLiteral("Bottomgrid"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        for (int i = first; i < first + count; ++i) {
            m_slots[i] = new QWidget(row);
            new QHBoxLayout(m_slots[i]);
            m_slots[i]->layout()->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(m_slots[i]);
        }
        root->addWidget(row);
        return row;
    };
    Topgrid = slotRow(0, 6);

    // The option row with the settings above it, which slide away together.
    OptionGrid = new SlidingPart(this);
    OptionGrid->setObjectName(QStringLiteral("OptionGrid"));
    auto* options = new QVBoxLayout(OptionGrid);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(4);
    root->addWidget(OptionGrid);
    auto* middle = new QHBoxLayout;
    ToolsStackPanel = new QWidget(this);
    ToolsStackPanel->setObjectName(QStringLiteral("ToolsStackPanel"));
    auto* stack = new QVBoxLayout(ToolsStackPanel);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    middle->addWidget(ToolsStackPanel, 1);
    // A reference to the array entry, so the assignment below registers the holder for Content and
    // SetContent.
    QWidget*& middleSlot = m_slots[static_cast<int>(ContentSlot::MiddleContent)];
    middleSlot = new QWidget(this);
    new QHBoxLayout(middleSlot);
    middleSlot->layout()->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(middleSlot);

    grid3D = new QWidget(this);
    grid3D->setObjectName(QStringLiteral("grid3D"));
    grid3D->setFixedSize(PadSize, PadSize);
    grid3D->setToolTip(AppResources::tilt_drag_hint());
    // The pad shows no words: its hint names it for screen readers and drives.
    grid3D->setAccessibleName(AppResources::tilt_drag_hint());
    // The first three rings follow the x angle and the rest the y angle, matching the order in
    // which setElsSizes fills m_rings; the two colours tell the groups apart.
    for (std::size_t i = 0; i < e.size(); ++i) {
        e[i] = new Platform::Ellipse(grid3D);
        e[i]->SetStroke(QColor(i < 3 ? 0x4f9ddb : 0xdb7b4f));
        e[i]->SetStrokeThickness(1.5);
        // Lets drags and double taps that start on a ring reach grid3D, where the input handlers
        // are attached.
        e[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    grid3D->setVisible(false);
    middle->addWidget(grid3D, 0, Qt::AlignVCenter);
    options->addLayout(middle);

    OptionPanel = new QListWidget(this);
    OptionPanel->setObjectName(QStringLiteral("OptionPanel"));
    OptionPanel->setFlow(QListView::LeftToRight);
    OptionPanel->setWrapping(false);
    OptionPanel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    OptionPanel->setFixedHeight(40);
    OptionPanel->setSpacing(6);
    options->addWidget(OptionPanel);

    Bottomgrid = slotRow(7, 5);

    // All panels are built up front and hidden, because Connect needs their controls before any
    // option has been chosen. InsertPanel later shows the ones wanted.
    for (int i = 0; i < PanelCount; ++i) {
        m_tools[i] = BuildPanel(static_cast<Panel>(i));
        m_tools[i]->setParent(ToolsStackPanel);
        m_tools[i]->hide();
    }
}

void ToolPanel::InitializeStoryboards()
{
    // Makes a 200 ms animation of a part's openness towards the given value. ToolsShown counts an
    // openness above 0 as shown.
    const auto slide = [this](SlidingPart* part, double openness) {
        auto* storyboard = new Platform::Storyboard(this);
        storyboard->AddDoubleAnimation(part, "Openness", std::nullopt, openness, std::chrono::milliseconds(200),
                                       QEasingCurve::OutCubic);
        return storyboard;
    };
    // Go by the target values here, not the names: ToolsOpenAnimation takes OptionGrid to 0 and
    // ToolsCloseAnimation takes it to 1. The Bottomgrid pair runs the same way, while OpenTopPanel
    // goes to 1 and CloseTopPanel to 0.
    ToolsOpenAnimation = slide(OptionGrid, 0);
    ToolsCloseAnimation = slide(OptionGrid, 1);
    OpenDrawPanel = slide(Bottomgrid, 0);
    CloseDrawPanel = slide(Bottomgrid, 1);
    OpenTopPanel = slide(Topgrid, 1);
    CloseTopPanel = slide(Topgrid, 0);
}

bool ToolPanel::ToolsShown() const
{
    // While an animation runs, its target decides, not the current position: halfway to 0 at
    // openness 0.5 already counts as not shown, and on the way to 1 counts as shown from the
    // start.
    return ToolsCloseAnimation->GetCurrentState() == Platform::ClockState::Active ||
           (ToolsOpenAnimation->GetCurrentState() != Platform::ClockState::Active && OptionGrid->Openness() > 0);
}

// Builds the panel for one index and stores its controls in the members that the handlers use.
// InitializeComponent calls it once for each index below PanelCount, so a new Panel value needs a
// case here or it gets an empty widget.
QWidget* ToolPanel::BuildPanel(Panel index)
{
    auto titled = [this](const QString& title, int min, int max) {
        auto* slider = new Controls::SliderControl(this);
        slider->SetTitle(title);
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
        return slider;
    };
    switch (index) {
    case OpacityPanel:
        return OpacitySlider = titled(AppResources::gen_opacity(), 0, 100);
    case BlendPanel:
        return BlendControl = new Controls::BlendControl(this);
    case ColorPanel:
        return FillColorsList = new Controls::ColorsListControl(this);
    case HuePanel:
        return HueSlider = titled(AppResources::hue(), 0, 360);
    case FontPanelIndex:
        // Only an empty holder: UpdateLayout puts the font list into it when a text is first
        // shown.
        FontPanel = new QWidget(this);
        new QVBoxLayout(FontPanel);
        FontPanel->layout()->setContentsMargins(0, 0, 0, 0);
        return FontPanel;
    case StrokePanel:
        return StrokeSlider = titled(AppResources::text_outline_width(), 0, 30);
    case SizePanel:
        return SizeSlider = titled(AppResources::gen_size(), 5, 200);
    case FillKindsPanel:
        // The order must match the table in FillOption_Chaned, which goes by row and not by tag.
        return FillPanel = ChoiceList(this, {{AppResources::gen_color(), QStringLiteral("FilColorBtn")},
                                             {AppResources::hue(), QStringLiteral("TextHueBtn")},
                                             {AppResources::add_text_gradient(), QStringLiteral("FilGradientColorBtn")},
                                             {AppResources::add_text_texture(), QStringLiteral("FilTextuerBtn")}});
    case TexturesPanel:
        // Without a pattern source a label takes the panel's place and Textures is not assigned
        // here, which is why Connect checks it.
        if (auto source = Controls::IPatternSource::Current())
            return Textures = new Controls::PatternControl(std::move(source), this);
        return new QLabel(AppResources::textures_none_installed(), this);
    case AligmentPanel:
        return AligmentList = ChoiceList(this, {{AppResources::effect_param_left(), QStringLiteral("Left")},
                                                {AppResources::gen_center(), QStringLiteral("Centre")},
                                                {AppResources::effect_param_right(), QStringLiteral("Right")}});
    case GradientPanel: {
        auto* panel = new QWidget(this);
        auto* layout = new QHBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
        // The members ending in 2 belong to the begin colour and those ending in 1 to the end
        // colour, so the row reads start, angle, end from left to right.
        GrBtn2 = new QPushButton(AppResources::gen_start(), panel);
        gradient2 = Swatch(panel, Qt::white);
        GradSlider = new Platform::Slider(panel);
        GradSlider->SetMaximum(360);
        GrBtn1 = new QPushButton(AppResources::gen_end(), panel);
        gradient1 = Swatch(panel, Qt::black);
        layout->addWidget(GrBtn2);
        layout->addWidget(gradient2);
        layout->addWidget(GradSlider, 1);
        layout->addWidget(gradient1);
        layout->addWidget(GrBtn1);
        return panel;
    }
    case ShadowPanel:
        // Shadow_SelectionChanged goes by row: 0 turns the shadow off, 1 opens the blur, 2 the
        // position.
        return ShadowSettingPanel = ChoiceList(this, {{AppResources::gen_none(), QStringLiteral("none")},
                                                      {AppResources::effect_param_blur(), QStringLiteral("blur")},
                                                      {AppResources::add_text_position(), QStringLiteral("position")}});
    case ShadowBlendPanel:
        return BlurSlider = titled(AppResources::text_shadow_blur(), 0, 100);
    case ShadowPositionPanel:
        return ShadowPositionList = ChoiceList(this, {{AppResources::gen_up(), QStringLiteral("0")},
                                                      {AppResources::gen_down(), QStringLiteral("1")},
                                                      {AppResources::effect_param_left(), QStringLiteral("2")},
                                                      {AppResources::effect_param_right(), QStringLiteral("3")}});
    case StrokeKindsPanel:
        // Stroke_SelectionChanged goes by row: 0 turns the outline off, 1 opens the width, 2 the
        // colour.
        return StrokeActionPanel = ChoiceList(this, {{AppResources::gen_none(), QStringLiteral("NoneStrokeBtn")},
                                                     {AppResources::gen_width(), QStringLiteral("ThiknessStrokeBtn")},
                                                     {AppResources::gen_color(), QStringLiteral("ThiknessColorBtn")}});
    case StrokeColorPanel:
        return StrokeColorsList = new Controls::ColorsListControl(this);
    case PanelCount:
        break;
    }
    return new QWidget(this);
}

void ToolPanel::Connect()
{
    using Controls::SliderControl;
    // Joins a slider to a one-argument handler, passing on only the last argument of the signal,
    // the new value.
    auto onSlider = [this](SliderControl* slider, void (ToolPanel::*handler)(double)) {
        connect(slider, &SliderControl::OnValueChanged, this,
                [this, handler](Platform::Slider*, double, double value) { (this->*handler)(value); });
    };
    onSlider(OpacitySlider, &ToolPanel::Opacity_OnValueChanged);
    onSlider(HueSlider, &ToolPanel::Hue_OnValuChaned);
    onSlider(SizeSlider, &ToolPanel::SizeSlider_OnValueChanged);
    onSlider(StrokeSlider, &ToolPanel::StrokeSlider_OnValueChanged);
    onSlider(BlurSlider, &ToolPanel::Blend_OnValueChanged);
    connect(BlendControl, &Controls::BlendControl::OnSelectBlend, this,
            [this](QObject*, const Controls::BlendEventArgs& args) { BlendControl_OnSelectBlend(args); });
    connect(FillColorsList, &Controls::ColorsListControl::ColorChanged, this,
            &ToolPanel::ColorsListControl_ColorChanged);
    connect(StrokeColorsList, &Controls::ColorsListControl::ColorChanged, this,
            &ToolPanel::StrokeColorsListControl_ColorChanged);
    // currentRowChanged also fires when code changes the row, and UpdateLayout and Option_chacked
    // rely on that to open panels. It does not fire when the row stays the same.
    connect(OptionPanel, &QListWidget::currentRowChanged, this, &ToolPanel::Option_chacked);
    connect(FillPanel, &QListWidget::currentRowChanged, this, &ToolPanel::FillOption_Chaned);
    connect(StrokeActionPanel, &QListWidget::currentRowChanged, this, &ToolPanel::Stroke_SelectionChanged);
    connect(ShadowSettingPanel, &QListWidget::currentRowChanged, this, &ToolPanel::Shadow_SelectionChanged);
    // itemClicked fires on every click, even on the item already current, so clicking the same
    // direction again moves the shadow another step.
    auto onTag = [this](QListWidget* list, void (ToolPanel::*handler)(const QString&)) {
        connect(list, &QListWidget::itemClicked, this,
                [this, handler](QListWidgetItem* item) { (this->*handler)(item->data(Qt::UserRole).toString()); });
    };
    onTag(ShadowPositionList, &ToolPanel::ShadowPosition_change);
    onTag(AligmentList, &ToolPanel::Aligment_itemClicked);
    // True stands for the end colour, false for the begin colour.
    connect(GrBtn1, &QPushButton::clicked, this, [this] { GradientButton_Click(true); });
    connect(GrBtn2, &QPushButton::clicked, this, [this] { GradientButton_Click(false); });
    connect(GradSlider, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { GradSlider_ValueChanged(value); });
    if (Textures)
        connect(Textures, &Controls::PatternControl::PatternChanged, this, &ToolPanel::Textures_PatternChanged);
    // The press and release come from the inner QSlider; they mark the start and end of a drag,
    // during which the text is hidden.
    QSlider* sizeDrag = SizeSlider->PropsSlider->InnerSlider();
    connect(sizeDrag, &QSlider::sliderPressed, this, [this] { SizeSlider_Manipulation(true); });
    connect(sizeDrag, &QSlider::sliderReleased, this, [this] { SizeSlider_Manipulation(false); });

    auto* pad = Platform::InputEvents::Of(grid3D);
    connect(pad, &Platform::InputEvents::ManipulationDelta, this, &ToolPanel::Grid_ManipulationDelta);
    // The item's border is hidden when a drag on the pad starts and shown again when it completes.
    connect(pad, &Platform::InputEvents::ManipulationCompleted, this,
            [this](Platform::ManipulationCompletedRoutedEventArgs&) { Grid_ManipulationBorder(true); });
    connect(pad, &Platform::InputEvents::ManipulationStarted, this,
            [this](Platform::ManipulationStartedRoutedEventArgs&) { Grid_ManipulationBorder(false); });
    connect(pad, &Platform::InputEvents::DoubleTapped, this,
            [this](Platform::TappedRoutedEventArgs&) { grid3D_DoubleTapped(); });
}

// A holder's layout has at most one widget, because SetContent takes the old one out before adding
// another; an empty slot gives null.
QWidget* ToolPanel::Content(ContentSlot slot) const
{
    QLayout* layout = m_slots[static_cast<int>(slot)]->layout();
    return layout->count() ? layout->itemAt(0)->widget() : nullptr;
}

void ToolPanel::SetContent(ContentSlot slot, QWidget* content)
{
    QWidget* holder = m_slots[static_cast<int>(slot)];
    // The old content is taken out and hidden but not deleted. It stays a child of the holder
    // until it is given another parent, so it can be shown again later.
    if (QWidget* old = Content(slot)) {
        holder->layout()->removeWidget(old);
        old->hide();
    }
    // Null just empties the slot. A widget taken out of a layout or given a new parent is hidden,
    // hence the explicit show.
    if (content) {
        content->setParent(holder);
        holder->layout()->addWidget(content);
        content->show();
    }
}

void ToolPanel::SetElementSize(double value)
{
    // The signal goes out on every call, even when the value is the same as before.
    elementSize = value;
    emit PropertyChanged(QStringLiteral("ElementSize"));
}

SpriteBase* ToolPanel::curentSpt() const { return m_sprite.data(); }

// Changes no control and no option: UpdateLayout and SetSettings must follow to bring the panel in
// line with the new item.
void ToolPanel::SetSprite(SpriteBase* sprite) { m_sprite = sprite; }

// Null without an item, or when ITextItem::Of finds no text in it; the handlers for text settings
// use this to skip other items.
ITextItem* ToolPanel::Text() const { return m_sprite ? ITextItem::Of(m_sprite.data()) : nullptr; }

std::vector<QWidget*> ToolPanel::ShownPanels() const
{
    // From top to bottom, as the stack shows them.
    std::vector<QWidget*> shown;
    QLayout* layout = ToolsStackPanel->layout();
    for (int i = 0; i < layout->count(); ++i)
        shown.push_back(layout->itemAt(i)->widget());
    return shown;
}

QStringList ToolPanel::ShownOptions() const
{
    QStringList names;
    for (int i = 0; i < OptionPanel->count(); ++i)
        names.append(OptionPanel->item(i)->data(Qt::UserRole).toString());
    return names;
}

void ToolPanel::ClearStack()
{
    QLayout* layout = ToolsStackPanel->layout();
    // Removing a widget from a layout neither hides nor deletes it, so each panel is hidden here;
    // otherwise it would stay painted at its old place. The panels remain children of
    // ToolsStackPanel, ready for the next use.
    while (layout->count()) {
        QWidget* panel = layout->itemAt(0)->widget();
        layout->removeWidget(panel);
        panel->hide();
    }
}

void ToolPanel::AppendPanel(int index) { InsertPanel(ToolsStackPanel->layout()->count(), index); }

void ToolPanel::InsertPanel(int position, int index)
{
    // An index of -1 is normal here: it is how the stroke and shadow selections say that no
    // settings panel is open, and nothing is added for it.
    if (index < 0 || index >= PanelCount)
        return;
    QWidget* panel = m_tools[index];
    auto* layout = static_cast<QVBoxLayout*>(ToolsStackPanel->layout());
    // A panel already in the stack keeps its place, so calling twice neither duplicates nor moves
    // it.
    if (layout->indexOf(panel) >= 0)
        return;
    layout->insertWidget(position, panel);
    panel->show();
}

void ToolPanel::UpdateLayout()
{
    // The row is rebuilt from nothing, and the pad stays hidden unless the item's kind asks for
    // it, so returning early leaves an empty row.
    OptionPanel->clear();
    grid3D->setVisible(false);
    if (!m_sprite)
        return;
    const auto layout = LayoutOf(m_sprite->SpriteBrushType);
    if (!layout)
        return;
    for (int option : layout->options) {
        auto* item = new QListWidgetItem(Options[option].label(), OptionPanel);
        item->setData(Qt::UserRole, QString::fromLatin1(Options[option].name));
    }
    grid3D->setVisible(layout->pad);
    int selected = 0;
    if (m_sprite->SpriteBrushType == BrushType::Text) {
        // The font list is made on the first text and kept for later ones. Without a registered
        // factory, or when it returns nothing, the font panel stays empty.
        if (!FontList && TextItemFactories::FontList()) {
            FontList = TextItemFactories::FontList()(FontPanel);
            if (FontList)
                FontPanel->layout()->addWidget(FontList->Widget());
        }
        if (FontList) {
            // Done for each text, since the one list serves all of them and would otherwise go on
            // pointing at the previous item.
            FontList->SetCurentSprite(Text());
            FontList->ClearSelection();
        }
        // A remembered row for texts, counted in the order of the text row: 0 is the font, 1 the
        // size, 2 the fill. Other kinds start at their first option.
        selected = Textselectionindex.value_or(0);
    }
    // Changing the current row runs Option_chacked, which opens the panels, so this comes after
    // the row and the font list are ready.
    OptionPanel->setCurrentRow(selected);
}

void ToolPanel::Option_chacked(int row)
{
    // Clearing comes before the check: when the row goes to -1 there is no item, and the stack is
    // left empty.
    ClearStack();
    const QListWidgetItem* item = OptionPanel->item(row);
    if (!item)
        return;
    const QString name = item->data(Qt::UserRole).toString();
    // The options that open exactly one panel; fill, stroke and shadow follow below, as they pair
    // a settings panel with a row of choices.
    static const std::pair<const char*, Panel> single[] = {
        {"OpacityBtn", OpacityPanel}, {"BlendBtn", BlendPanel},    {"ColorBtn", ColorPanel},
        {"HueBtn", HuePanel},         {"FontBtn", FontPanelIndex}, {"SizeBtn", SizePanel},
        {"FormatBtn", AligmentPanel},
    };
    for (const auto& [button, panel] : single)
        if (name == QLatin1String(button)) {
            AppendPanel(panel);
            return;
        }
    if (name == QLatin1String("FillBtn")) {
        // The panel of the fill kind last chosen goes on top, with the row of kinds under it.
        // FillOption_Chaned depends on this order.
        AppendPanel(FillSelectionIndex);
        AppendPanel(FillKindsPanel);
    } else if (name == QLatin1String("StrokeBtn")) {
        // These two fill the stack when row 1 is already current, since setCurrentRow then emits
        // nothing. When the row does change, Stroke_SelectionChanged clears the stack and builds
        // it again with the width panel.
        AppendPanel(StrokeSelectionIndex);
        AppendPanel(StrokeKindsPanel);
        // The outline option always opens on its width, with the outline on.
        StrokeActionPanel->setCurrentRow(1);
        if (ITextItem* text = Text()) {
            const float width = text->StrokeWidth();
            // The width comes from the item, so opening the option keeps it. It is read before the
            // slider moves, as the slider's handler writes to the same item.
            StrokeSlider->PropsSlider->SetValue(width);
            text->SetStrokeWidth(width, true);
        }
    } else if (name == QLatin1String("ShadowBtn")) {
        // As with the stroke, needed when row 1 is already current; otherwise
        // Shadow_SelectionChanged rebuilds the stack.
        AppendPanel(ShadowSelectionIndex);
        AppendPanel(ShadowPanel);
        // Likewise the shadow option opens on its blur, with the shadow on.
        ShadowSettingPanel->setCurrentRow(1);
        if (SpriteBase* sprite = m_sprite.data()) {
            sprite->SetShadow(sprite->shadowBlur, sprite->ShadowPosX, sprite->ShadowPosY, true);
            // The inverse of Blend_OnValueChanged: a blur of 15 shows as 50 and one of 30 as 100.
            BlurSlider->PropsSlider->SetValue(sprite->shadowBlur * 10.0 / 3.0);
        }
    }
}

void ToolPanel::FillOption_Chaned(int row)
{
    // One entry for each row of FillPanel, in the same order.
    static constexpr Panel first[] = {ColorPanel, HuePanel, GradientPanel, TexturesPanel};
    if (row < 0 || row >= 4)
        return;
    // Remembered even while another option is open, so that the fill option later opens on this
    // kind.
    FillSelectionIndex = first[row];
    // Only with the fill option open does its panel take the stack's top: a
    // read-back of the fill kind must not replace another option's panel.
    QLayout* layout = ToolsStackPanel->layout();
    if (layout->indexOf(m_tools[FillKindsPanel]) >= 0) {
        // With more than one widget the top one is the previous kind's panel and has to go. A
        // single widget is the row of kinds itself, which stays.
        if (layout->count() > 1) {
            QWidget* top = layout->itemAt(0)->widget();
            layout->removeWidget(top);
            top->hide();
        }
        InsertPanel(0, first[row]);
    }
    if (first[row] == GradientPanel) {
        if (ITextItem* text = Text()) {
            // The slider is set without its signal, and the gradient is then applied by the direct
            // call, so choosing this kind gives the text its gradient at once.
            const QSignalBlocker quiet(GradSlider);
            GradSlider->SetValue(text->GradientAngle());
            CreateSolidColorBrush(text->GradientAngle());
        }
    }
}

void ToolPanel::Stroke_SelectionChanged(int row)
{
    // The whole stack is rebuilt for the new row: the settings panel first, the row of choices
    // under it. A row of -1 leaves it empty.
    ClearStack();
    ITextItem* text = Text();
    switch (row) {
    case 0:
        AppendPanel(StrokeKindsPanel);
        // Passes the current width with the flag off, so switching the outline on again brings
        // back the same width.
        if (text)
            text->SetStrokeWidth(text->StrokeWidth(), false);
        // Row 0 has no settings panel. AppendPanel ignores the -1 when the option is opened again.
        StrokeSelectionIndex = -1;
        break;
    case 1:
        AppendPanel(StrokePanel);
        AppendPanel(StrokeKindsPanel);
        if (text)
            text->SetStrokeWidth(text->StrokeWidth(), true);
        StrokeSelectionIndex = StrokePanel;
        break;
    case 2:
        AppendPanel(StrokeColorPanel);
        AppendPanel(StrokeKindsPanel);
        StrokeSelectionIndex = StrokeColorPanel;
        break;
    default:
        break;
    }
}

void ToolPanel::Shadow_SelectionChanged(int row)
{
    // Built like the stroke choices: the stack is emptied, then gets the settings panel with the
    // row of choices below it.
    ClearStack();
    SpriteBase* sprite = m_sprite.data();
    switch (row) {
    case 0:
        InsertPanel(0, ShadowPanel);
        // Sends back the item's own blur and offset, so only the flag changes and nothing is lost
        // by turning the shadow off.
        if (sprite)
            sprite->SetShadow(sprite->shadowBlur, sprite->ShadowPosX, sprite->ShadowPosY, false);
        ShadowSelectionIndex = -1;
        break;
    case 1:
        AppendPanel(ShadowBlendPanel);
        AppendPanel(ShadowPanel);
        ShadowSelectionIndex = ShadowBlendPanel;
        if (sprite)
            sprite->SetShadow(sprite->shadowBlur, sprite->ShadowPosX, sprite->ShadowPosY, true);
        break;
    case 2:
        // Opening the position sends nothing to the item; the first click on a direction turns the
        // shadow on through ShadowPosition_change.
        ShadowSelectionIndex = ShadowPositionPanel;
        AppendPanel(ShadowPositionPanel);
        AppendPanel(ShadowPanel);
        break;
    default:
        break;
    }
}

void ToolPanel::ShadowPosition_change(const QString& tag)
{
    SpriteBase* sprite = m_sprite.data();
    if (!sprite)
        return;
    // One step of 10 a click, without a limit.
    float x = sprite->ShadowPosX;
    // Y grows downwards: tag 0, up, takes an offset of 0 to -10, and tag 1 brings it back to 0.
    float y = sprite->ShadowPosY;
    if (tag == QLatin1String("0"))
        y -= 10;
    else if (tag == QLatin1String("1"))
        y += 10;
    else if (tag == QLatin1String("2"))
        x -= 10;
    else if (tag == QLatin1String("3"))
        x += 10;
    // The flag is true, so moving a shadow that was off also turns it on. The blur is kept.
    sprite->SetShadow(sprite->shadowBlur, x, y, true);
}

void ToolPanel::Blend_OnValueChanged(double value)
{
    // The slider's 0..100 is a blur of 0..30.
    if (SpriteBase* sprite = m_sprite.data())
        sprite->SetShadow(static_cast<float>(value) * 30 / 100, sprite->ShadowPosX, sprite->ShadowPosY, true);
}

void ToolPanel::Opacity_OnValueChanged(double value)
{
    // The slider counts in percent and the item in fractions: 35 becomes 0.35.
    if (SpriteBase* sprite = m_sprite.data())
        sprite->SetAlpha(value / 100);
}

void ToolPanel::Hue_OnValuChaned(double value)
{
    if (SpriteBase* sprite = m_sprite.data())
        sprite->SetHue(value);
}

void ToolPanel::SizeSlider_OnValueChanged(double value)
{
    if (ITextItem* text = Text())
        text->SetFontSize(static_cast<float>(value));
}

void ToolPanel::StrokeSlider_OnValueChanged(double value)
{
    if (ITextItem* text = Text())
        text->SetStrokeWidth(static_cast<float>(value), true);
}

void ToolPanel::BlendControl_OnSelectBlend(const Controls::BlendEventArgs& args)
{
    if (SpriteBase* sprite = m_sprite.data())
        sprite->SetBlendmode(args.BlendMode);
}

void ToolPanel::Aligment_itemClicked(const QString& tag)
{
    ITextItem* text = Text();
    if (!text)
        return;
    // The centre is the default, so the Centre tag needs no test of its own.
    auto aligment = LumetraC::TextAligment::TEXT_ALIGNMENT_CENTER;
    if (tag == QLatin1String("Left"))
        aligment = LumetraC::TextAligment::TEXT_ALIGNMENT_LEADING;
    else if (tag == QLatin1String("Right"))
        aligment = LumetraC::TextAligment::TEXT_ALIGNMENT_TRAILING;
    text->SetTextAligment(aligment);
}

void ToolPanel::ColorsListControl_ColorChanged(const ColorPicker::Color& color)
{
    SpriteBase* sprite = m_sprite.data();
    if (!sprite)
        return;
    // Fills stay a little translucent, so the picture shows through.
    QColor fill = color.ToQColor();
    // Replaces whatever alpha the chosen colour had: 196 of 255 is about 77% opaque.
    fill.setAlpha(196);
    sprite->SetColor(fill);
    // Comes after SetColor: if the slider moves, Hue_OnValuChaned passes the 0 on to the item that
    // already has the new colour.
    HueSlider->PropsSlider->SetValue(0);
}

void ToolPanel::StrokeColorsListControl_ColorChanged(const ColorPicker::Color& color)
{
    QColor outline = color.ToQColor();
    // Outlines are fully opaque, whatever alpha the chosen colour had.
    outline.setAlpha(255);
    if (ITextItem* text = Text())
        text->SetStrokeColor(outline);
}

void ToolPanel::GradientButton_Click(bool endColor)
{
    ITextItem* text = Text();
    if (!text)
        return;
    const QString name = QLatin1String(endColor ? "EndColorPicker" : "BeginColorPicker");
    // Each end of the gradient has its own dialog, found again by its object name among the
    // panel's direct children, so it is created on the first click only.
    auto* picker = findChild<ColorPicker::ColorPickerDialog*>(name, Qt::FindDirectChildrenOnly);
    if (!picker) {
        picker = new ColorPicker::ColorPickerDialog(this);
        picker->setObjectName(name);
        picker->hide();
    }
    picker->SetColor(ColorPicker::Color::FromQColor(endColor ? text->EndColor() : text->BeginColor()));
    connect(picker, &ColorPicker::ColorPickerDialog::ColorChanged, this, [this, endColor](ColorPicker::Color chosen) {
        // Looked up when a colour arrives, because the selected item may have changed or gone
        // while the dialog was open.
        ITextItem* item = Text();
        if (!item)
            return;
        if (endColor)
            item->SetEndColor(chosen.ToQColor());
        else
            item->SetBeginColor(chosen.ToQColor());
        CreateSolidColorBrush(item->GradientAngle());
    });
    picker->ShowOnRoot();
}

void ToolPanel::GradSlider_ValueChanged(double value)
{
    ITextItem* text = Text();
    if (!text)
        return;
    // Stored in the text first, because FillOption_Chaned and the colour dialogs read the angle
    // back from there when they reapply the gradient.
    text->SetGradientAngle(value);
    CreateSolidColorBrush(value);
}

void ToolPanel::CreateSolidColorBrush(double angle)
{
    ITextItem* text = Text();
    if (!text)
        return;
    const QSizeF size = text->GetTextSize();
    const double w = size.width();
    const double h = size.height();
    // The swatches are repainted here, so every path that applies a gradient keeps them in step
    // with the text's colours.
    Fill(gradient1, text->EndColor());
    Fill(gradient2, text->BeginColor());
    // The begin colour lies on the ellipse inscribed in the text's box, half
    // a turn from the angle, the end colour opposite it: 0° runs from the
    // right edge's middle to the left's, 90° from the bottom up.
    const double t = (angle / 180 - 1) * std::numbers::pi;
    // For a text of 200 × 100 at 45°, t is -135° and both cosine and sine are about -0.707, so the
    // begin colour lies at about (170.7, 85.4). std::clamp needs its bounds in order, so the size
    // must not be negative.
    const double x1 = std::clamp((1 - std::cos(t)) * w * 0.5, 0.0, w);
    const double y1 = std::clamp((1 - std::sin(t)) * h * 0.5, 0.0, h);
    // Done before SetGradient, because moving the slider can send a hue to the text; the gradient
    // is then the last thing set.
    HueSlider->PropsSlider->SetValue(0);
    // The end point is the begin point mirrored through the centre of the box: (170.7, 85.4) in
    // 200 × 100 gives (29.3, 14.6).
    text->SetGradient(text->BeginColor(), text->EndColor(), static_cast<float>(x1), static_cast<float>(y1),
                      static_cast<float>(w - x1), static_cast<float>(h - y1));
}

void ToolPanel::Textures_PatternChanged(const QString& file)
{
    // Loading needs the drawing context, so a pattern chosen before there is one is ignored.
    if (!context)
        return;
    // The lambda captures nothing: the panel and the path are parameters, which the coroutine
    // keeps in its own frame. Captures would belong to the lambda object, which is gone when this
    // method returns while the load may still be waiting.
    auto load = [](QPointer<ToolPanel> self, QString path) -> QCoro::Task<void> {
        Lumetra::UImage image(std::make_shared<LumetraC::XUImage>());
        auto loading = image.LoadAsync(IO::WFile(path), *self->context);
        co_await loading;
        // Loads finish in their own order; each fills the text it finds.
        if (!self || !image.IsLoaded())
            co_return;
        if (ITextItem* text = self->Text())
            text->FillTexture(image.InnerUImage());
    };
    FireAndForget(load(this, file));
}

void ToolPanel::SizeSlider_Manipulation(bool started)
{
    // The text is hidden while its size is dragged, so that only what the
    // engine draws shows the new size, without the item's frame over it.
    if (Text())
        m_sprite->setOpacity(started ? 0 : 1);
}

void ToolPanel::Grid_ManipulationBorder(bool visible)
{
    // The cast gives null for no item and for kinds not derived from Sprite, and both are skipped.
    if (auto* sprite = dynamic_cast<Sprite*>(m_sprite.data()))
        sprite->SetBorderVisibility(visible);
}

void ToolPanel::Grid_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    SpriteBase* sprite = m_sprite.data();
    if (!sprite)
        return;
    // The item turns itself from the same event; the angles below serve only to draw the rings of
    // the pad.
    sprite->PerspectivPanel_ManipulationDelta(e);
    const QPointF d = e.Delta.Translation;
    // Dragging down raises the first angle and dragging right lowers the second: a drag of (30,
    // 10) from (355, 0) gives (5, -30). std::fmod keeps the sign, so each angle stays between -360
    // and 360, both excluded.
    rotaton3D = QPointF(std::fmod(rotaton3D.x() + d.y(), 360.0), std::fmod(rotaton3D.y() - d.x(), 360.0));
    setElsSizes();
}

void ToolPanel::grid3D_DoubleTapped()
{
    if (SpriteBase* sprite = m_sprite.data())
        sprite->Reset3DRotattion();
}

void ToolPanel::setElsSizes()
{
    const double a = rotaton3D.x();
    const double b = rotaton3D.y();
    // Three rings per axis, 60° apart. At an angle of 0 their extents are 60, 30.5 and 30.5; at 90
    // the first shrinks to 1, a line. The first group varies in height, the second in width.
    for (int i = 0; i < 3; ++i) {
        m_rings[i] = QSizeF(RingSpan, RingExtent(a + 60 * i));
        m_rings[i + 3] = QSizeF(RingExtent(b + 60 * i), RingSpan);
    }
    for (std::size_t i = 0; i < e.size(); ++i) {
        const QSizeF ring = m_rings[i];
        // Half of the remaining space on each side keeps every ring centred in the pad: a height
        // of 30 starts at 20.
        e[i]->setGeometry(qRound((PadSize - ring.width()) / 2), qRound((PadSize - ring.height()) / 2),
                          qRound(ring.width()), qRound(ring.height()));
    }
}

void ToolPanel::SetSettings()
{
    SpriteBase* sprite = m_sprite.data();
    if (!sprite)
        return;
    // Read before anything is shown: the controls echo what they show back
    // into the item, and some reset others (a gradient resets the hue).
    const QString blend = QString::fromLatin1(LumetraC::BlendModeName(sprite->Blendmode()));
    const double hue = sprite->Hue();
    const double alpha = sprite->Alpha();
    if (sprite->SpriteBrushType == BrushType::LenseFlare) {
        BlendControl->LensFlareBlend(true);
    } else if (sprite->SpriteBrushType == BrushType::Text) {
        if (ITextItem* text = Text()) {
            {
                // Without the block, showing the size would send it back to the text as if the
                // user had moved the slider.
                const QSignalBlocker quiet(SizeSlider->PropsSlider);
                SizeSlider->PropsSlider->SetValue(text->Font_Size());
            }
            // The angle and swatches are only shown, not applied; the text already has this
            // gradient.
            if (text->HasGradient()) {
                const QSignalBlocker quiet(GradSlider);
                GradSlider->SetValue(text->GradientAngle());
                Fill(gradient2, text->BeginColor());
                Fill(gradient1, text->EndColor());
            }
            FillPanel->setCurrentRow(0);
            text->SetStrokeWidth(text->StrokeWidth(), text->HasStroke());
        }
        sprite->SetShadow(sprite->shadowBlur, sprite->ShadowPosX, sprite->ShadowPosY, sprite->hasShadow);
    } else {
        BlendControl->LensFlareBlend(false);
    }
    BlendControl->SetBlendMode(blend);
    {
        // Shows the hue read at the top without passing it to the item. It comes after the steps
        // that can move this slider to 0, so the value read first is the one left showing.
        const QSignalBlocker quiet(HueSlider->PropsSlider);
        HueSlider->PropsSlider->SetValue(hue);
    }
    // The layer keeps its alpha in single precision: 0.35 comes back as
    // 0.3499999; the slider shows hundredths of a percent at most.
    const QSignalBlocker quiet(OpacitySlider->PropsSlider);
    // An alpha of 0.3499999 gives 3499.999, which rounds to 3500 and shows as 35.
    OpacitySlider->PropsSlider->SetValue(std::round(alpha * 10000) / 100);
}

} // namespace Quorbel::Editor
